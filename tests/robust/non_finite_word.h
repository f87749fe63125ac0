// A finder of infinities and NaNs in the text of screens and reports, for
// the robustness tests.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace robust {

// A word of `text` that is an infinity or a NaN as printf or the number
// texts write them ("inf", "-Inf", "nan", "NaN", "infinity"); empty when
// there is none. Words are runs of letters, so "influencia" is no match.
inline std::string nonFiniteWord(std::string_view text) {
    std::string word;
    auto isMatch = [](std::string w) {
        for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return w == "inf" || w == "nan" || w == "infinity";
    };
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool letter = i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
        if (letter) {
            word += text[i];
            continue;
        }
        if (isMatch(word)) return word;
        word.clear();
    }
    return {};
}

}  // namespace robust
