// Import and export of generated documents, per shape and size. The figures that matter are the
// time per unit of content staying flat as the count grows, and the ratio to the floor that
// inflating and parsing alone would cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <vector>

#include "core/frame/library_lifetime.h"
#include "generated_documents.h"
#include "library/entry_points.h"
#include "support/docx_builder.h"

namespace flt::bench {
namespace {

constexpr int64_t SMALL = 400;
constexpr int64_t LARGE = 4000;

// About one printed page of prose: a heading and thirteen paragraphs of four runs.
constexpr size_t ONE_PAGE_PARAGRAPHS = 14;

const std::vector<uint8_t>& DocumentFor(DocumentShape shape, int64_t count) {
    static std::map<std::pair<DocumentShape, int64_t>, std::vector<uint8_t>> made;
    auto& document = made[{shape, count}];
    if (document.empty()) document = GenerateDocument(shape, static_cast<size_t>(count));
    return document;
}

// The package reaches the filter in a global memory block, as a host hands it over.
QV_HGLOBAL Import(const std::vector<uint8_t>& package) {
    const test::CGlobalBlock input(package);
    uintptr_t cell = QV_HOST_FORMAT_VERSION;
    if (imp::RunImport(input.Handle(), QV_NO_FILE, nullptr, &cell, nullptr, 0) != 0) return nullptr;
    return reinterpret_cast<QV_HGLOBAL>(cell);
}

void ImportDocument(benchmark::State& state, DocumentShape shape) {
    const std::vector<uint8_t>& package = DocumentFor(shape, state.range(0));
    for (auto _ : state) {
        const test::CGlobalBlock document = test::CGlobalBlock::Adopt(Import(package));
        if (document.Handle() == nullptr) state.SkipWithError("the import failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(package.size()));
}

void ExportDocument(benchmark::State& state, DocumentShape shape) {
    const test::CGlobalBlock document = test::CGlobalBlock::Adopt(Import(DocumentFor(shape, state.range(0))));
    if (document.Handle() == nullptr) {
        state.SkipWithError("the import failed");
        return;
    }
    for (auto _ : state) {
        QV_HGLOBAL package = nullptr;
        if (exp::RunExport(document.Handle(), QV_NO_FILE, &package, nullptr, nullptr) != 0)
            state.SkipWithError("the export failed");
        const test::CGlobalBlock result = test::CGlobalBlock::Adopt(package);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Import and export again, as a host does with a document that it opens and saves.
bool RoundTrip(const std::vector<uint8_t>& package) {
    const test::CGlobalBlock document = test::CGlobalBlock::Adopt(Import(package));
    if (document.Handle() == nullptr) return false;
    QV_HGLOBAL result = nullptr;
    const bool exported = exp::RunExport(document.Handle(), QV_NO_FILE, &result, nullptr, nullptr) == 0;
    const test::CGlobalBlock written = test::CGlobalBlock::Adopt(result);
    return exported;
}

// A one-page document in a warm process: one conversion before timing has met the fonts and
// every first-use cost. The host expects a page to open and save in well under 20 ms.
void RoundTripOnePage(benchmark::State& state) {
    const std::vector<uint8_t> package = GenerateDocument(DocumentShape::prose, ONE_PAGE_PARAGRAPHS);
    if (!RoundTrip(package)) {
        state.SkipWithError("the round trip failed");
        return;
    }
    for (auto _ : state) {
        if (!RoundTrip(package)) state.SkipWithError("the round trip failed");
    }
}

void RegisterAll() {
    benchmark::RegisterBenchmark("RoundTrip/OnePage", RoundTripOnePage)->Unit(benchmark::kMillisecond);
    for (DocumentShape shape : ALL_SHAPES) {
        const std::string name(NameOf(shape));
        benchmark::RegisterBenchmark(("Import/" + name).c_str(), ImportDocument, shape)
            ->Arg(SMALL)
            ->Arg(LARGE)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Export/" + name).c_str(), ExportDocument, shape)
            ->Arg(SMALL)
            ->Arg(LARGE)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace
}  // namespace flt::bench

int main(int argc, char** argv) {
    if (!flt::OnProcessAttach()) return 1;
    flt::bench::RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
