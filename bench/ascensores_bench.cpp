// What the program's work costs: the calculation, the derived texts, the
// whole form, the results column, the report and its save to the disk,
// start-up, and whole key actions as the keyboard loop runs them (one
// hotkey, one field edit with its keys, Enter, "Grabar"). Runs in a scratch
// folder holding the logo, in the temporary folder: on a local disk there,
// the save figures are a local disk's.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dispatch.h"
#include "app/logo_file.h"
#include "app/program.h"
#include "calc/alternatives.h"
#include "calc/choice_texts.h"
#include "calc/simulation.h"
#include "calc/traffic.h"
#include "gfx/form.h"
#include "gfx/notes.h"
#include "host/headless/headless_host.h"
#include "output/alternatives_csv.h"
#include "screens/alternatives_sheet.h"
#include "screens/simulation_screen.h"
#include "output/report.h"
#include "output/results_panel.h"

namespace fs = std::filesystem;

namespace {

const std::string fixedDate = "12-22-2026";

ProjectRecord startValues() {
    ProjectRecord r = startRecord(fixedDate);
    updateChoiceTexts(r);
    return r;
}

ProjectRecord calculated() {
    ProjectRecord r = startValues();
    runCalculation(r);
    return r;
}

// A session as start-up leaves it, ready for keys.
struct StartedSession {
    StartedSession() : host({}, fixedDate), session(host) { runProgram(session); }
    HeadlessHost host;
    Session session;
};

void runCalculationBench(benchmark::State& state) {
    const ProjectRecord start = startValues();
    for (auto _ : state) {
        ProjectRecord r = start;
        runCalculation(r);
        benchmark::DoNotOptimize(r.servedPercent);
    }
}
BENCHMARK(runCalculationBench)->Name("runCalculation");

void updateChoiceTextsBench(benchmark::State& state) {
    ProjectRecord r = startValues();
    for (auto _ : state) {
        updateChoiceTexts(r);
        benchmark::DoNotOptimize(r.noteSpeed.data());
    }
}
BENCHMARK(updateChoiceTextsBench)->Name("updateChoiceTexts");

void drawFormBench(benchmark::State& state) {
    const ProjectRecord r = startValues();
    Screen screen;
    for (auto _ : state) {
        drawForm(screen, r, loadLogo("kelto.ltg"));
        benchmark::DoNotOptimize(screen.pixels());
    }
}
BENCHMARK(drawFormBench)->Name("drawForm")->Unit(benchmark::kMicrosecond);

void drawNotesBench(benchmark::State& state) {
    const ProjectRecord r = startValues();
    Screen screen;
    for (auto _ : state) {
        drawNotes(screen, r);
        benchmark::DoNotOptimize(screen.pixels());
    }
}
BENCHMARK(drawNotesBench)->Name("drawNotes")->Unit(benchmark::kMicrosecond);

void showResultsBench(benchmark::State& state) {
    const ProjectRecord r = calculated();
    Screen screen;
    for (auto _ : state) {
        showResults(screen, r);
        benchmark::DoNotOptimize(screen.pixels());
    }
}
BENCHMARK(showResultsBench)->Name("showResults")->Unit(benchmark::kMicrosecond);

// One whole save as "Grabar" makes it: lock, journal, append, sync to the
// disk, journal removed, unlock. Each save is timed by itself, so that the
// median and the slowest in a hundred show beside the mean. Every thousand
// the file starts over (outside the timing) so the folder stays small.
void appendReportBench(benchmark::State& state) {
    const ProjectRecord r = calculated();
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        appendReport(r, "");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
        if (seconds.size() % 1000 == 0) fs::remove("PRUEBA1.elv");
    }
    fs::remove("PRUEBA1.elv");
    std::sort(seconds.begin(), seconds.end());
    if (seconds.empty()) return;
    state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
    state.counters["p99_ms"] = seconds[seconds.size() * 99 / 100] * 1e3;
}
BENCHMARK(appendReportBench)->Name("appendReport")->UseManualTime()->Unit(benchmark::kMicrosecond);

// Start-up of the program without its window: the record, the form with
// the logo read from its file, and the notes.
void startUpBench(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessHost host({}, fixedDate);
        Session session(host);
        benchmark::DoNotOptimize(runProgram(session));
    }
}
BENCHMARK(startUpBench)->Name("start-up to the complete form")->Unit(benchmark::kMicrosecond);

// One key through the key table, with the editor keys it reads after it.
void keyAction(benchmark::State& state, Key key, std::vector<Key> editorKeys) {
    StartedSession s;
    for (auto _ : state) {
        s.host.addKeys(editorKeys);
        benchmark::DoNotOptimize(dispatchKey(s.session, key));
    }
    // Keys per second, the editor's keys included.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(1 + editorKeys.size()));
    fs::remove("PRUEBA1.elv");
}

const Key del = extendedKey(scanDelete);

BENCHMARK_CAPTURE(keyAction, cycle use "U", "u", {})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keyAction, cycle speed "V", "v", {})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keyAction, unbound key, "x", {})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keyAction, calculate "Enter", "\r", {})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keyAction, calculate and report "G", "g", {})->Unit(benchmark::kMicrosecond);
// The travel typed anew: "R", "3", "0", three Deletes, Enter.
BENCHMARK_CAPTURE(keyAction, field edit of the travel, "r", {"3", "0", del, del, del, "\r"})
    ->Unit(benchmark::kMicrosecond);

// The alternatives: the sheet's 54 calculations (6 capacities by 8 numbers
// of lifts and the computed number of each capacity), made again whenever
// the columns scroll or the speed or system changes; the sheet's drawing;
// the CSV's 546 calculations; and whole key actions on the sheet.
void alternativeTableBench(benchmark::State& state) {
    const ProjectRecord start = calculated();
    int first = 1;
    for (auto _ : state) {
        AlternativeTable table = alternativeTable(start, first);
        benchmark::DoNotOptimize(table.cells[0][0]);
        first = first % 92 + 1;  // the columns a user scrolls through
    }
}
BENCHMARK(alternativeTableBench)->Name("alternatives table (54 calculations)")
    ->Unit(benchmark::kMicrosecond);

void drawAlternativesSheetBench(benchmark::State& state) {
    const ProjectRecord start = calculated();
    const SheetSelection selection = openingSelection(start);
    const AlternativeTable table = alternativeTable(start, selection.firstLifts);
    Screen screen;
    for (auto _ : state) {
        drawAlternativesSheet(screen, start, table, selection);
        benchmark::DoNotOptimize(screen.pixels());
    }
}
BENCHMARK(drawAlternativesSheetBench)->Name("drawAlternativesSheet")
    ->Unit(benchmark::kMicrosecond);

void alternativesCsvBench(benchmark::State& state) {
    const ProjectRecord start = calculated();
    for (auto _ : state) benchmark::DoNotOptimize(alternativesCsv(start));
}
BENCHMARK(alternativesCsvBench)->Name("alternativesCsv (546 calculations)")
    ->Unit(benchmark::kMicrosecond);

const Key f2 = extendedKey(scanF2);
const Key right = extendedKey(scanRight);
const Key escape(1, escapeKey);

// F2, one lift more, Escape: the sheet opened, redrawn once, left.
BENCHMARK_CAPTURE(keyAction, sheet "F2" Right Escape, f2, {right, escape})
    ->Unit(benchmark::kMicrosecond);
// F2, Enter: the selection adopted through the form's keys and calculated.
BENCHMARK_CAPTURE(keyAction, sheet "F2" Enter, f2, {"\r"})->Unit(benchmark::kMicrosecond);

// The traffic simulation: ten runs of an hour (and the ten saturated runs
// of the handling capacity) for an office of 1,000 persons with 15 lifts of
// 14 persons at 2.5 m/s over 12 stops, in each traffic; the screen's
// drawing; and F4 from the key to the screen, Escape included.
ProjectRecord simulatedOffice() {
    ProjectRecord r = startValues();
    r.buildingUse = 3;
    r.liftSystem = 3;
    updateChoiceTexts(r);
    r.speedIdx = 4;
    updateChoiceTexts(r);
    r.population = 1000;
    r.stopsAbove = 12;
    r.travel = 42;
    r.capacity = 14;
    r.controlMode = 3;
    r.liftCountRequested = 15;
    updateChoiceTexts(r);
    runCalculation(r);
    return r;
}

void simulationBench(benchmark::State& state, Traffic traffic) {
    const ProjectRecord office = simulatedOffice();
    SimulationSettings settings = openingSettings(office);
    settings.traffic = traffic;
    int passengers = 0;
    for (auto _ : state) {
        const SimulationResult result = simulate(office, settings);
        passengers = result.passengers;
        benchmark::DoNotOptimize(result.waitP90);
    }
    state.counters["passengers"] = passengers;
    state.counters["lifts"] = office.liftsNeeded;
}
BENCHMARK_CAPTURE(simulationBench, simulate 10 x 1 h office 15 lifts subida, Traffic::up)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(simulationBench, simulate 10 x 1 h office 15 lifts bajada, Traffic::down)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(simulationBench, simulate 10 x 1 h office 15 lifts doble, Traffic::both)
    ->Unit(benchmark::kMillisecond);

void drawSimulationScreenBench(benchmark::State& state) {
    const ProjectRecord office = simulatedOffice();
    const SimulationResult result = simulate(office, openingSettings(office));
    Screen screen;
    for (auto _ : state) {
        drawSimulationScreen(screen, office, result);
        benchmark::DoNotOptimize(screen.pixels());
    }
}
BENCHMARK(drawSimulationScreenBench)->Name("drawSimulationScreen")->Unit(benchmark::kMicrosecond);

// F4 on the start values (calculated first, as Enter), then Escape.
BENCHMARK_CAPTURE(keyAction, simulation "F4" Escape, extendedKey(scanF4), {escape})
    ->Unit(benchmark::kMillisecond);

// A folder of the benchmark's own, holding the logo, as the current
// directory for the whole run.
struct ScratchFolder {
    ScratchFolder() {
        dir = fs::temp_directory_path() / ("ascensores-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::copy_file(ASC_LOGO_FILE, dir / "kelto.ltg", fs::copy_options::overwrite_existing);
        fs::current_path(dir);
    }
    ~ScratchFolder() {
        fs::current_path(fs::temp_directory_path());
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path dir;
};

}  // namespace

int main(int argc, char** argv) {
    ScratchFolder folder;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
