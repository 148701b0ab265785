/*
 * Checks that OlvaException carries its code and text unchanged through its constructors, copying,
 * assignment and a catch as std::exception. A short test of moduleFileName, which builds a shared
 * object's file name, follows.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "util/ModuleFileName.h"
#include "util/OlvaException.h"

using olva::exception::OlvaException;

TEST(OlvaException, CodeDefaultsToGeneralFailure) {
    // The typed variable selects the const char* constructors. They must turn a null text into an
    // empty message, so what() can still be read as a string.
    const char* const nullText = nullptr;
    const struct {
        OlvaException ex;
        std::int32_t code;
        const char* message;
    } cases[] = {
        {OlvaException(std::string("x")), 610001001, "x"},
        {OlvaException("x"), 610001001, "x"},
        {OlvaException(nullText), 610001001, ""},
        {OlvaException(610001053, std::string("x")), 610001053, "x"},
        {OlvaException(610001014, "y"), 610001014, "y"},
        {OlvaException(610001053, nullText), 610001053, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.ex.getCode(), c.code);
        EXPECT_EQ(c.ex.getMessage(), c.message);
        EXPECT_STREQ(c.ex.what(), c.message);
    }
}

TEST(OlvaException, CopyOwnsItsText) {
    const OlvaException original(610001053, "Datei fehlt");
    const OlvaException copy(original);
    EXPECT_EQ(copy.getCode(), 610001053);
    EXPECT_STREQ(copy.what(), "Datei fehlt");
    // Comparing the addresses shows that the copy has its own buffer, so its text does not depend
    // on the original's lifetime.
    EXPECT_NE(copy.what(), original.what());

    OlvaException assigned("anders");
    // The target already holds a text and the default code; both must be replaced.
    assigned = original;
    EXPECT_EQ(assigned.getCode(), 610001053);
    EXPECT_STREQ(assigned.what(), "Datei fehlt");
    EXPECT_NE(assigned.what(), original.what());
}

TEST(OlvaException, CaughtAsStandardException) {
    try {
        throw OlvaException(610001014, "kein Verzeichnis");
    } catch (const std::exception& e) {
        // The catch is by reference, so the object is not sliced and what() still reaches the
        // derived class.
        EXPECT_STREQ(e.what(), "kein Verzeichnis");
    }
}

TEST(ModuleFileName, AppendsSharedObjectSuffix) {
    // The suffix is added without looking at the name, so an empty name gives just the suffix.
    EXPECT_EQ(olva::util::moduleFileName("tobrik_2022"), "tobrik_2022.so");
    EXPECT_EQ(olva::util::moduleFileName(""), ".so");
}
