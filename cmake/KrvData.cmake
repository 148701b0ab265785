# Data files carried inside the libraries. One line per file:
#   krv_embed(<library> SYMBOL <name> FILE <path> [ZLIB])
krv_embed(krv_runtime SYMBOL iana_tlds FILE data/iana-tlds-2021042200.txt)
krv_embed(krv_runtime SYMBOL formal_error_texts FILE data/formal-error-texts.json)
krv_embed(olvakrv2 SYMBOL schema_q71_2022 FILE data/schemas/Q71-2022.xsd ZLIB)
krv_embed(olvakrv2 SYMBOL schema_q71_2022_nutzdaten FILE data/schemas/Q71-2022-Nutzdaten.xsd ZLIB)
krv_embed(olvakrv2 SYMBOL schema_dravel11_q71_2022_extern FILE data/schemas/dravel11_Q71_2022_extern.xsd ZLIB)
krv_embed(olvakrv2 SYMBOL druckvorlage_2022_q71 FILE data/print/2022_q71.xml ZLIB)
