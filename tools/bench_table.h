#pragma once
// The closing table of bench-build: for each library, every measure beside
// fpdoc's, their ratio, the aim and whether it is met, printed as a markdown
// table to paste into a note.

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/bench_best.h"

namespace vessaro::bench {

// "1.234 s, 512 MB" of the best run; "failed (exit N)"; "-" when never run.
inline std::string TableCell(const Best& best) {
    if (best.runs == 0) return "-";
    if (!best.Succeeded()) return "failed (exit " + std::to_string(best.failedExit) + ")";
    char text[64];
    if (best.process.peakKilobytes > 0)
        std::snprintf(text, sizeof text, "%.3f s, %.0f MB", best.process.seconds, best.Megabytes());
    else
        std::snprintf(text, sizeof text, "%.3f s", best.process.seconds);
    return text;
}

inline std::string RatioText(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", ratio);
    return text;
}

// An aim as "10x" or "0.5x".
inline std::string AimText(double aim) {
    char text[32];
    std::snprintf(text, sizeof text, "%gx", aim);
    return text;
}

struct SpeedTable {
    struct Row {
        std::string measure, ours, fpdoc, ratio, aim, met;
    };
    std::string title;
    std::vector<Row> rows;

    // A time beside fpdoc's: the ratio is fpdoc's time over ours, met when
    // at least aim (above it when strictly).
    void Faster(const std::string& measure, const Best& ours, const Best& fpdoc, double aim, bool strictly = false) {
        Row row{measure, TableCell(ours), TableCell(fpdoc), "-", (strictly ? "> " : ">= ") + AimText(aim), "-"};
        if (ours.Succeeded() && fpdoc.Succeeded() && ours.process.seconds > 0) {
            const double ratio = fpdoc.process.seconds / ours.process.seconds;
            row.ratio = RatioText(ratio);
            row.met = (strictly ? ratio > aim : ratio >= aim) ? "yes" : "no";
        }
        rows.push_back(row);
    }
    // The same build on many threads and on one: the ratio is the many's
    // time over the one's, met when at most aim.
    void Threads(const std::string& measure, const Best& many, const Best& one, double aim) {
        Within(measure, many, one, aim);
    }
    // A rebuild beside the full build it spares: the ratio is the rebuild's
    // time over the full build's, met when at most aim.
    void Within(const std::string& measure, const Best& rebuild, const Best& full, double aim) {
        Row row{measure, TableCell(rebuild) + " / " + TableCell(full), "-", "-", "<= " + AimText(aim), "-"};
        if (rebuild.Succeeded() && full.Succeeded() && full.process.seconds > 0) {
            const double ratio = rebuild.process.seconds / full.process.seconds;
            row.ratio = RatioText(ratio);
            row.met = ratio <= aim ? "yes" : "no";
        }
        rows.push_back(row);
    }
    // A peak memory beside fpdoc's: the ratio is ours over fpdoc's, met when
    // at most aim.
    void Memory(const std::string& measure, const Best& ours, const Best& fpdoc, double aim) {
        const auto megabytes = [](const Best& best) {
            if (!best.Succeeded() || best.process.peakKilobytes == 0) return std::string("-");
            char text[32];
            std::snprintf(text, sizeof text, "%.0f MB", best.Megabytes());
            return std::string(text);
        };
        Row row{measure, megabytes(ours), megabytes(fpdoc), "-", "<= " + AimText(aim), "-"};
        if (row.ours != "-" && row.fpdoc != "-") {
            const double ratio = static_cast<double>(ours.process.peakKilobytes) / fpdoc.process.peakKilobytes;
            row.ratio = RatioText(ratio);
            row.met = ratio <= aim ? "yes" : "no";
        }
        rows.push_back(row);
    }
    // Columns padded to their widest cell.
    void Print() const {
        const Row header{"measure", "ours", "fpdoc", "ratio", "aim", "met?"};
        std::array<size_t, 6> width{};
        const auto cells = [](const Row& row) {
            return std::array<const std::string*, 6>{&row.measure, &row.ours, &row.fpdoc,
                                                     &row.ratio,   &row.aim,  &row.met};
        };
        for (size_t i = 0; i < 6; ++i) width[i] = cells(header)[i]->size();
        for (const Row& row : rows)
            for (size_t i = 0; i < 6; ++i) width[i] = std::max(width[i], cells(row)[i]->size());
        const auto print = [&](const Row& row) {
            for (size_t i = 0; i < 6; ++i) std::printf("| %-*s ", static_cast<int>(width[i]), cells(row)[i]->c_str());
            std::printf("|\n");
        };
        std::printf("\n%s\n\n", title.c_str());
        print(header);
        for (size_t i = 0; i < 6; ++i) std::printf("|%s", std::string(width[i] + 2, '-').c_str());
        std::printf("|\n");
        for (const Row& row : rows) print(row);
    }
};

}  // namespace vessaro::bench
