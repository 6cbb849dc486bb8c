// The dataset's edit buffer, events, record ids, auto-increment and sorting,
// as one table of scripts over a small dataset.

#include <functional>
#include <string>

#include "foundation/base/dataset.h"
#include "foundation/base/errors.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

// Two rows, "Beta" then "alpha", numbered 1 and 2; events written to log.
struct Fixture {
    TqsDataSet data;
    std::string log;

    // The handlers are set after the rows are added, so filling the dataset leaves the log empty.
    // They capture this, so a fixture must not be copied or moved.
    Fixture() {
        data.AddAutoIncrementField("No");
        data.AddField("Name", FieldType::String);
        data.Open();
        for (const char* name : {"Beta", "alpha"}) {
            data.Append();
            data.SetValue("Name", std::string(name));
        }
        data.OnAfterEdit = [this](TqsDataSet& d) { log += "edit(" + d.AsString("Name") + ") "; };
        data.OnAfterPost = [this](TqsDataSet& d) { log += "post(" + d.AsString("Name") + ") "; };
        data.OnAfterDelete = [this](TqsDataSet&) { log += "delete "; };
    }

    // "id:No:Name" of every stored row, in order, then the current row.
    std::string Rows() {
        std::string text;
        for (int row = 0; row < data.RecordCount(); ++row) {
            // Record numbers start at 1. Moving posts an edit under way, so calling this during an
            // edit would change both the rows and the log.
            data.SetRecNo(row + 1);
            text += std::to_string(data.RecordId()) + ":" + data.AsString("No") + ":" + data.AsString("Name") + " ";
        }
        return text;
    }
};

TEST(DataSetEditing, ScriptsGiveTheirRowsAndEvents) {
    struct Case {
        const char* name;
        std::function<void(TqsDataSet&)> script;
        std::string rows;
        std::string events;
        DataSetState state;
    };
    auto set = [](TqsDataSet& d, const char* name) { d.SetValue("Name", std::string(name)); };
    // Record ids and auto-increment numbers run separately. A cancelled insert has already drawn
    // number 3 but no id, so the row appended next becomes 3:4:Eta. Append leaves the dataset in
    // Browse and fires no post event, unlike Insert followed by Post.
    const Case cases[] = {
        {"edit then post stores the buffer",
         [&](TqsDataSet& d) { d.First(); d.Edit(); set(d, "Gamma"); d.Post(); },
         "1:1:Gamma 2:2:alpha ", "edit(Beta) post(Gamma) ", DataSetState::Browse},
        {"edit then cancel keeps the row",
         [&](TqsDataSet& d) { d.First(); d.Edit(); set(d, "Gamma"); d.Cancel(); },
         "1:1:Beta 2:2:alpha ", "edit(Beta) ", DataSetState::Browse},
        {"an edit reads its buffer, the row stays stored as it was",
         [&](TqsDataSet& d) {
             // ValueAt(0, 1) reads the stored name of the first row, still Beta, while AsString
             // reads the edit buffer, already Gamma.
             d.First(); d.Edit(); set(d, "Gamma");
             if (std::get<std::string>(d.ValueAt(0, 1)) != "Beta" || d.AsString("Name") != "Gamma") throw Exception("leak");
             d.Cancel();
         },
         "1:1:Beta 2:2:alpha ", "edit(Beta) ", DataSetState::Browse},
        {"insert goes before the current row with the next id and number",
         [&](TqsDataSet& d) { d.Last(); d.Insert(); set(d, "Delta"); d.Post(); },
         "1:1:Beta 3:3:Delta 2:2:alpha ", "post(Delta) ", DataSetState::Browse},
        {"insert cancelled adds nothing and uses no id",
         [&](TqsDataSet& d) { d.Insert(); set(d, "Delta"); d.Cancel(); d.Append(); set(d, "Eta"); },
         "1:1:Beta 2:2:alpha 3:4:Eta ", "", DataSetState::Browse},
        {"moving posts an edit under way",
         [&](TqsDataSet& d) { d.First(); d.Edit(); set(d, "Gamma"); d.Next(); },
         "1:1:Gamma 2:2:alpha ", "edit(Beta) post(Gamma) ", DataSetState::Browse},
        {"delete fires after-delete; delete of an insert cancels it",
         [&](TqsDataSet& d) { d.First(); d.Delete(); d.Insert(); d.Delete(); },
         "2:2:alpha ", "delete ", DataSetState::Browse},
        {"sorting ignores case and keeps the ids",
         [&](TqsDataSet& d) { d.SortBy({"Name"}); },
         "2:2:alpha 1:1:Beta ", "", DataSetState::Browse},
        {"locate finds a row by its id after sorting",
         [&](TqsDataSet& d) {
             // Sorted, alpha with id 2 comes first and Beta with id 1 second, so locating id 1
             // lands on record 2. Id 9 does not exist and gives false.
             d.SortBy({"Name"});
             if (!d.Locate(1) || d.RecNo() != 2 || d.Locate(9)) throw Exception("locate");
         },
         "2:2:alpha 1:1:Beta ", "", DataSetState::Browse},
        {"an edit left open stays in its state",
         [&](TqsDataSet& d) { d.First(); d.Edit(); },
         "", "edit(Beta) ", DataSetState::Edit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case keeps ids, numbers and the log from carrying over.
        Fixture f;
        c.script(f.data);
        // State and log are compared before Rows, whose moves could alter them.
        EXPECT_EQ(f.data.State(), c.state);
        EXPECT_EQ(f.log, c.events);
        // A case left in Edit has no rows to compare, because reading them would post the open
        // edit; its empty rows text is not an expectation.
        if (c.state == DataSetState::Browse) EXPECT_EQ(f.Rows(), c.rows);
    }
}

TEST(DataSetEditing, MisuseIsRefusedWithAMessage) {
    Fixture f;
    // Nothing is being edited yet, so there is nothing to post.
    EXPECT_THROW(f.data.Post(), Exception);
    f.data.Edit();
    // An insert during an edit is refused, not turned into an implicit post.
    EXPECT_THROW(f.data.Insert(), Exception);
    f.data.Cancel();
    // With two rows the valid record numbers are 1 and 2; ValueAt counts from 0, so field 2 is
    // likewise one past the end.
    EXPECT_THROW(f.data.SetRecNo(3), EListError);
    EXPECT_THROW(f.data.ValueAt(0, 2), EListError);
    f.data.Close();
    EXPECT_EQ(f.data.State(), DataSetState::Inactive);
    EXPECT_THROW(f.data.Edit(), Exception);
}

}  // namespace
}  // namespace vessaro
