#pragma once
// The routine and method bodies each unit topic file of an output showed
// (LocalCache/<output>/UnitBodiesShown.txt), saved after the unit topic
// files: a later build asks it whether a change inside a unit's bodies
// reaches that unit's file. A unit it does not name showed none; a memo
// that is missing or does not read tells nothing.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "sourceanalysis/model/unit_bodies.h"

namespace vessaro {

using BodiesShownByUnit = std::unordered_map<std::string, std::vector<ShownBody>>;

class UnitBodiesShownMemo {
public:
    // fileNames: the units' full file names, one per unit topic file.
    UnitBodiesShownMemo(const std::string& cacheDirectory, std::vector<std::string> fileNames);
    // What file i's writing showed; called once a file is written, on the
    // thread that wrote it (each file by one thread).
    void Written(int i, std::vector<ShownBody> shown);
    // Saves the memo: the files written with what they showed, the others
    // (kept as the last build wrote them) with what the last memo said.
    // Without a last memo to say it, or with a name the memo cannot hold,
    // there is no memo.
    void Save();

private:
    std::string memoFile_;
    std::vector<std::string> fileNames_;
    std::vector<std::optional<std::vector<ShownBody>>> written_;
};

// The output's memo in its cache folder; none when it is missing or does
// not read.
std::optional<BodiesShownByUnit> ReadUnitBodiesShown(const std::string& cacheDirectory);

// The memo's text and its reading, apart from the disk.
std::optional<std::string> UnitBodiesShownText(const BodiesShownByUnit& shown);
std::optional<BodiesShownByUnit> ParseUnitBodiesShown(std::string_view text);

}  // namespace vessaro
