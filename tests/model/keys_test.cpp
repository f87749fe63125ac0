// The scan codes behind the key names are the PC keyboard's own: key
// scripts, the window and the field editor all rely on these exact bytes.
#include "model/keys.h"

#include <gtest/gtest.h>

namespace {

TEST(Keys, ScanCodesAreThePcKeyboards) {
    const std::pair<char, int> table[] = {
        {scanUp, 0x48},     {scanDown, 0x50},   {scanLeft, 0x4B},   {scanRight, 0x4D},
        {scanHome, 0x47},   {scanEnd, 0x4F},    {scanPageUp, 0x49}, {scanPageDown, 0x51},
        {scanInsert, 0x52}, {scanDelete, 0x53}, {scanF1, 0x3B},     {scanF2, 0x3C},
        {scanF3, 0x3D},     {scanF4, 0x3E},     {scanF5, 0x3F},     {scanF6, 0x40},
        {scanF7, 0x41},     {scanF8, 0x42},     {scanF9, 0x43},     {scanF10, 0x44},
        {scanF11, 0x85},    {scanF12, 0x86},
    };
    for (const auto& [scan, code] : table) {
        EXPECT_EQ(static_cast<unsigned char>(scan), code);
        EXPECT_EQ(extendedKey(scan), std::string({'\0', static_cast<char>(code)}));
    }
}

TEST(Keys, ControlKeysAreTheirAsciiBytes) {
    EXPECT_EQ(enterKey, 13);
    EXPECT_EQ(escapeKey, 27);
    EXPECT_EQ(backspaceKey, 8);
    EXPECT_EQ(tabKey, 9);
}

}  // namespace
