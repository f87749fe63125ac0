// The line under the fault message that "Grabar" leaves: where the report
// went ("Informe 2 grabado en PRUEBA1.elv", white) or why it was not saved
// ("No se pudo grabar PRUEBA1.elv: ...", light red, with the reason on
// standard error), in the credits' place, and gone again with the next key.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "app/report_notice.h"
#include "gfx/palette.h"
#include "support/pixel_probe.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"

namespace {

// The line's area: the rows of the credits line and the panel's face below
// and above it, across the panel. The text is in the text grid's 8x16 font
// from y 458, the glyphs' ink from their third row on.
constexpr int top = 459, bottom = 474, left = 12, right = 628;
constexpr int textX = 25, inkTop = 460;

struct Box {
    int left = 1000, top = 1000, right = -1, bottom = -1, pixels = 0;
};

// Where `color` is inside the line's area, and how many pixels of it.
Box colourBox(const Screen& screen, int color) {
    Box box;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (screen.pixel(x, y) != color) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                   std::max(box.bottom, y), box.pixels + 1};
        }
    }
    return box;
}

// Pixels that differ between the two screens outside the line's area.
int differingOutsideTheLine(const Screen& a, const Screen& b) {
    return differingPixels(a, b, 0, 0, screenWidth - 1, top - 1) +
           differingPixels(a, b, 0, bottom + 1, screenWidth - 1, screenHeight - 1) +
           differingPixels(a, b, 0, top, left - 1, bottom) +
           differingPixels(a, b, right + 1, top, screenWidth - 1, bottom);
}

}  // namespace

TEST(ReportNotice, TheFolderInFull) {
    ScratchFolder folder("notice-folder");
    CurrentFolder inFolder(folder);
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(reportsFolderPath(""), here);
    EXPECT_EQ(reportsFolderPath("."), here);
    EXPECT_EQ(reportsFolderPath("informes/../obras/"), here + "/obras");
    EXPECT_EQ(reportsFolderPath("/srv/obras"), "/srv/obras");
}

TEST(ReportNotice, Texts) {
    EXPECT_EQ(reportSavedText(2, "PRUEBA1.elv", "/home/ana/obras"),
              "Informe 2 grabado en /home/ana/obras/PRUEBA1.elv");
    EXPECT_EQ(reportSavedText(2, "PRUEBA1.elv", "/"), "Informe 2 grabado en /PRUEBA1.elv");
    // A file name keeps its case; a path too long for the line loses its start.
    EXPECT_EQ(reportSavedText(3, "Torre-2.elv", "/srv"), "Informe 3 grabado en /srv/Torre-2.elv");
    const std::string deep = "/" + std::string(60, 'c');
    const Bytes longPath = reportSavedText(4, "Sol.elv", deep);
    EXPECT_EQ(longPath, "Informe 4 grabado en ..." + std::string(43, 'c') + "/Sol.elv");
    EXPECT_EQ(longPath.size(), 75u);
    EXPECT_EQ(reportFaultText("PRUEBA1.elv", EACCES), "No se pudo grabar PRUEBA1.elv: permiso denegado");
    EXPECT_EQ(reportFaultText("PRUEBA1.elv", ENOSPC),
              "No se pudo grabar PRUEBA1.elv: no queda sitio en el disco");
    // The file name as the screen's code page 437 bytes ("Ñ" is 0xA5).
    EXPECT_EQ(reportSavedText(1, "\xC3\x91u.elv", "/d"), "Informe 1 grabado en /d/\xA5u.elv");
    EXPECT_EQ(reportFaultText("", 0), "No se pudo grabar: la clave no da nombre de archivo");
}

TEST(ReportNotice, SavedLineInWhiteUntilTheNextKey) {
    ScratchFolder folder("notice-saved");
    ProgramRun run(folder, "gGxx");
    ASSERT_EQ(run.host.shots.size(), 5u);
    const Screen& afterG = run.host.shots[2];
    const Screen& afterX = run.host.shots[4];

    // The notice in 8-pixel characters from x = 25; nothing else than the
    // text, its black shadow and the green face.
    const std::string notice = savedNotice(2, folder.path(), "PRUEBA1.elv");
    const Box white = colourBox(afterG, colour::white);
    EXPECT_EQ(white.left, textX + 2);  // the "I" has two clear columns on its left
    EXPECT_EQ(white.top, inkTop);
    EXPECT_LE(white.right, textX + static_cast<int>(notice.size()) * 8);
    EXPECT_LE(white.bottom, bottom);
    EXPECT_GT(white.pixels, 150);
    const int lit = white.pixels + colourBox(afterG, colour::black).pixels +
                    colourBox(afterG, colour::green).pixels;
    EXPECT_EQ(lit, (right - left + 1) * (bottom - top + 1));
    EXPECT_EQ(differingPixels(afterG, withReportLine(afterG, notice, colour::white)), 0);

    // The verdict came with the next key; the one after leaves the bare
    // panel face.
    EXPECT_EQ(colourBox(afterX, colour::green).pixels, (right - left + 1) * (bottom - top + 1));
    EXPECT_EQ(differingOutsideTheLine(afterG, afterX), 0);
    EXPECT_FALSE(run.session.reportLineShown);
}

TEST(ReportNotice, TheCreditsComeBackAfterTheLine) {
    ScratchFolder folder("notice-credits");
    // The first "x" brings the verdict that had no room beside the notice,
    // the second the credits.
    ProgramRun run(folder, "?gxx");
    ASSERT_EQ(run.host.shots.size(), 5u);
    const Screen& credits = run.host.shots[1];
    const Screen& saved = run.host.shots[2];
    const Screen& after = run.host.shots[4];
    EXPECT_GT(colourBox(credits, colour::lightGreen).pixels, 0);
    EXPECT_EQ(colourBox(saved, colour::lightGreen).pixels, 0) << "the credits show through the line";
    EXPECT_GT(colourBox(saved, colour::white).pixels, 0);
    EXPECT_EQ(differingPixels(after, credits, left, top, right, bottom), 0);
}

TEST(ReportNotice, FaultLineInLightRedWithTheReasonOnStandardError) {
    ScratchFolder folder("notice-fault");
    std::filesystem::create_directory(folder / "PRUEBA1.elv");
    testing::internal::CaptureStderr();
    ProgramRun run(folder, "gx");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "ascensores: report file: cannot open PRUEBA1.elv: Is a directory\n");

    ASSERT_EQ(run.host.shots.size(), 3u);
    const Screen& refused = run.host.shots[1];
    const std::string text = "No se pudo grabar PRUEBA1.elv: hay una carpeta con ese nombre";
    const Box red = colourBox(refused, colour::lightRed);
    EXPECT_EQ(red.left, textX);  // the "N" fills its cell from the left
    EXPECT_EQ(red.top, inkTop);
    EXPECT_LE(red.right, textX + static_cast<int>(text.size()) * 8);
    EXPECT_GT(red.pixels, 250);
    EXPECT_TRUE(showsFaultMessageOver(refused, withReportLine(run.host.shots[0], text, colour::lightRed)));

    // Both lines go with the next key.
    EXPECT_EQ(differingPixels(run.host.shots[2], run.host.shots[0]), 0);
}
