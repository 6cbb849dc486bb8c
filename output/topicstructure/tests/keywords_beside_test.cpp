// The keywords of files read apart, added beside the calling thread: the
// indexes come out as adding each file in place makes them, and adding
// them logs nothing (the files' warnings are told by the calling thread).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/logging/logger.h"
#include "output/topicstructure/keywords_beside.h"
#include "output/topicstructure/topic_file.h"
#include "output/topicstructure/topic_structure.h"

namespace vessaro {
namespace {

class Warnings : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) said.push_back(text);
    }
    std::vector<std::string> said;
};

// The structure's keywords with their topics, in order, after the files
// were handed over (with their keywords made ahead when madeAhead), then
// each topic's own keywords, marked when they are not the structure's
// keyword of their text; and what was logged.
std::string KeywordsOfFilesHandedOver(bool beside, std::vector<std::string>& said, bool madeAhead = false) {
    Warnings warnings;
    const LoggerScope logTo(warnings);
    TQ4RTOC toc;
    std::vector<IntfPtr<TQ4RTOC_TopicFile>> files;
    // More files than are handed over at once.
    for (int i = 0; i < 50; ++i) {
        const std::string n = std::to_string(i);
        const IntfPtr<TQ4RTOC_TopicFile> file(new TQ4RTOC_TopicFile(&toc, "/p/f" + n + ".topics"));
        const std::string form = "default\t\t\t\ntopic\t0\t0\tT" + n + "\t\n" + (i == 3 ? "badcontext\tx\n" : "") +
                                 "a\ta" + std::to_string(i % 3) + "\nk\tall\nk\tk" + std::to_string(i % 7) +
                                 "\ntopic\t0\t0\tU" + n + "\t\nk\tALL\nk\tu" + n + "\nk\tU" + n + "\n";
        EXPECT_TRUE(file->ReadStoredForm(form)) << form;
        if (madeAhead) file->PrepareKeywordsRead();
        files.push_back(file);
    }
    std::string out;
    {
        KeywordsBeside keywords(beside);
        for (const auto& file : files) keywords.Add(*file);
        keywords.Finish();
        for (const IntfPtr<IQ4RTOC_Index>& index : {toc.GetAIndex(), toc.GetKIndex()})
            for (int k = 0; k < index->GetKeywordCount(); ++k) {
                const IntfPtr<IQ4RTOC_Keyword> keyword = index->GetKeyword(k);
                out += index->GetName() + " " + keyword->GetText() + ":";
                for (int t = 0; t < keyword->GetTopicCount(); ++t) out += " " + keyword->GetTopic(t)->GetID();
                out += "\n";
            }
        for (const auto& file : files)
            for (const auto& [id, topic] : file->SortedTopics())
                for (const char* name : {"A", "K"})
                    if (const IntfPtr<IQ4RTOC_Index> own = topic->FindOwnIndex(name)) {
                        const IntfPtr<IQ4RTOC_Index> shared = name[0] == 'A' ? toc.GetAIndex() : toc.GetKIndex();
                        out += id + " " + name + ":";
                        for (int k = 0; k < own->GetKeywordCount(); ++k) {
                            const IntfPtr<IQ4RTOC_Keyword> keyword = own->GetKeyword(k);
                            out += " " + keyword->GetText();
                            if (keyword != shared->FindKeyword(keyword->GetText())) out += "(apart)";
                        }
                        out += topic->HasRelatedTopics() ? " related\n" : "\n";
                    }
    }
    said = warnings.said;
    return out;
}

TEST(KeywordsBeside, FilesHandedOverAreInTheIndexesInTheirOrderAtFinish) {
    std::vector<std::string> saidInPlace;
    const std::string inPlace = KeywordsOfFilesHandedOver(false, saidInPlace);
    std::string all = "K all:";
    for (int i = 0; i < 50; ++i) all += " T" + std::to_string(i) + " U" + std::to_string(i);
    EXPECT_NE(inPlace.find(all + "\n"), std::string::npos) << inPlace;
    EXPECT_NE(inPlace.find("A a1: T1 T4 T7 "), std::string::npos) << inPlace;
    EXPECT_TRUE(saidInPlace.empty());
    std::vector<std::string> saidBeside;
    EXPECT_EQ(KeywordsOfFilesHandedOver(true, saidBeside), inPlace);
    EXPECT_TRUE(saidBeside.empty());
}

// Keywords made on the threads that read the files, before they are handed
// over, leave the indexes and each topic's own as keywords made in the
// indexes do: the own index holds the structure's keyword of each text
// (the first made of a text, ignoring case), a text twice in a topic once.
TEST(KeywordsBeside, KeywordsMadeAheadEndAsThoseMadeInTheIndexes) {
    std::vector<std::string> said;
    const std::string inPlace = KeywordsOfFilesHandedOver(false, said);
    EXPECT_EQ(inPlace.find("(apart)"), std::string::npos) << inPlace;
    EXPECT_NE(inPlace.find("U7 K: all u7 related\n"), std::string::npos) << inPlace;
    for (const bool beside : {false, true}) {
        EXPECT_EQ(KeywordsOfFilesHandedOver(beside, said, true), inPlace) << beside;
        EXPECT_TRUE(said.empty());
    }
}

}  // namespace
}  // namespace vessaro
