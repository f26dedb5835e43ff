// The preview on any file: never crashes, and the table holds as many lines as it says.
#include "data/DataLoader.h"
#include "data/DataTable.h"
#include "tests/fuzz/FuzzInput.h"

using namespace plotwise;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Split in = fuzz::SplitAtNul(fuzz::View(data, size));
    for (bool full : {false, true}) {
        LoadRequest request;
        request.fileName =
            fuzz::ScratchFile(in.head.size() % 2 ? "preview.csv" : "preview.txt", in.body);
        request.fullPreview = full;
        request.manualActive = in.head.size() % 3 == 2;
        request.manualText = QStringLiteral("|");
        DataTable table(1);
        LoadState state;
        const LoadResult r = LoadDataFile(request, table, state);
        if (r.ok && table.lineCount != r.lineCount) fuzz::Fail("the table and the load disagree");
    }
    return 0;
}
