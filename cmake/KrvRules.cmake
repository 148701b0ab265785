# The rule table of the form: generated/rules/*.rules turned into C++ by
# tools/rulegen.py, which also checks the data against the form's containers
# and fields (written by krv_formpaths) and fails the build on an error.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB KRV_RULE_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/generated/rules/*.rules")
list(SORT KRV_RULE_FILES)
set(KRV_RULE_TABLE "${CMAKE_BINARY_DIR}/generated_rules/RuleTableData.cpp")
set(KRV_FORM_PATHS "${CMAKE_BINARY_DIR}/generated_rules/FormPaths.tsv")
set(KRV_RULE_CONDITIONS "${CMAKE_BINARY_DIR}/generated_rules/RuleConditions.h")
add_custom_command(OUTPUT "${KRV_FORM_PATHS}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated_rules"
  COMMAND krv_formpaths "${KRV_FORM_PATHS}"
  DEPENDS krv_formpaths
  COMMENT "Listing the containers and fields of the form")
add_custom_command(OUTPUT "${KRV_RULE_TABLE}" "${KRV_RULE_CONDITIONS}"
  COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/rulegen.py" --out "${KRV_RULE_TABLE}"
    --conditions "${KRV_RULE_CONDITIONS}" --form "${KRV_FORM_PATHS}" ${KRV_RULE_FILES}
  DEPENDS "${PROJECT_SOURCE_DIR}/tools/rulegen.py" "${KRV_FORM_PATHS}" ${KRV_RULE_FILES}
  COMMENT "Generating the rule table")
# The conditions as C++ (generated_rules/RuleConditions.h), included by the rule engine.
target_sources(olva_q71_2022 PRIVATE "${KRV_RULE_TABLE}" "${KRV_RULE_CONDITIONS}")
target_include_directories(olva_q71_2022 PUBLIC "${CMAKE_BINARY_DIR}")

if(KRV_TESTS)
  enable_testing()
  add_test(NAME rulegen_refuses_faulty_rule_files
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tests/generated/rulegen_test.py")
endif()
