// Number texts under a locale that writes decimal commas: the form and the
// report keep their points whatever the process's locale is.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/number_format.h"
#include "support/paths.h"
#include "support/scratch_folder.h"

namespace {

// Makes a German locale in a folder of its own (the system may have none
// installed) and switches the whole process to it.
class GermanLocale : public testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path& dir = localeFolder_.path();
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << "localedef failed (package locales)";
        ::setenv("LOCPATH", dir.c_str(), 1);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        // The locale really writes commas, so the checks below mean something.
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

private:
    ScratchFolder localeFolder_{"locale", false};
};

TEST_F(GermanLocale, NumberTextsKeepThePoint) {
    EXPECT_EQ(numberText(0.63f), " .63");
    EXPECT_EQ(numberText(123.456787f), " 123.4568");
    EXPECT_EQ(numberText(1.5e10f), " 1.5E+10");
    EXPECT_EQ(numberText(-2.5e-9f), "-2.5E-09");
    EXPECT_EQ(patternText(6.125f, "#.##"), "6.13");
    EXPECT_EQ(patternText(17.5f, "##.##"), "17.50");
    EXPECT_EQ(patternText(100, "##.##"), "%100.00");
}

TEST_F(GermanLocale, StoredNumbersInFullKeepThePoint) {
    EXPECT_EQ(storedNumberText(0.63f), "0.629999995");
    EXPECT_EQ(storedNumberText(103.248512f), "103.248512");
    EXPECT_EQ(storedNumberText(25.0f), "25");
    EXPECT_EQ(storedNumberText(1099511627776.0f), "1.09951163e+12");
}

TEST_F(GermanLocale, TypedNumbersReadThePoint) {
    EXPECT_EQ(textValue(" 12.5"), 12.5f);
    EXPECT_EQ(textValue(".63"), 0.63f);
    EXPECT_EQ(textValue("12,5"), 12.0f);  // a comma ends the number
}

}  // namespace
