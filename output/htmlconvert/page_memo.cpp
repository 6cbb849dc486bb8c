// The page memo's text form and the digest of what pages take from the rest
// of their output.

#include "output/htmlconvert/page_memo.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <initializer_list>

#include "foundation/base/digest128.h"
#include "foundation/base/tab_fields.h"
#include "foundation/logging/logger.h"
#include "foundation/persistence/digest_writer.h"
#include "output/topicstructure/toc_interfaces.h"
#include "output/topicstructure/toc_keywords.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

namespace vessaro {

namespace {

constexpr std::string_view kFormatLine = "VessaroPageMemo 2";
// Without the frame and the questions.
constexpr std::string_view kFormatLine1 = "VessaroPageMemo 1";

bool Storable(const std::string& name, const TopicFilePages& pages) {
    if (!FitsOneField(name)) return false;
    for (const std::vector<std::string>* names :
         {&pages.pages, &pages.pageIDs, &pages.savedFiles, &pages.helpCompilerFiles})
        for (const std::string& item : *names)
            if (!FitsOneField(item)) return false;
    for (const RecordedImageRequests::Asked& asked : pages.images)
        if (!FitsOneField(asked.name) || !FitsOneField(asked.answer)) return false;
    for (const auto& note : pages.notes)
        if (!FitsOneField(note.second)) return false;
    return true;
}

bool IsImageKind(char kind) {
    using Kind = RecordedImageRequests::Kind;
    for (const Kind known : {Kind::Resolve, Kind::Reference, Kind::MarkComponent, Kind::Known, Kind::OutputName})
        if (kind == static_cast<char>(known)) return true;
    return false;
}

}  // namespace

std::string PageMemoText(const PageMemo& memo) {
    std::string text;
    size_t size = 64;
    for (const auto& [name, pages] : memo.files) {
        size += 128 + name.size();
        for (const std::vector<std::string>* names :
             {&pages.pages, &pages.pageIDs, &pages.savedFiles, &pages.helpCompilerFiles})
            for (const std::string& item : *names) size += 8 + item.size();
        for (const auto& note : pages.notes) size += 8 + note.second.size();
        for (const RecordedImageRequests::Asked& asked : pages.images)
            size += 16 + asked.name.size() + asked.answer.size();
        if (pages.questions) size += 8 + 4 * pages.questions->size();
    }
    for (const std::string& question : memo.questions) size += 10 + question.size();
    text.reserve(size);
    // Lines of tab-separated fields, appended in place.
    auto line = [&text](std::initializer_list<std::string_view> fields) {
        for (const std::string_view field : fields) {
            text += field;
            text += '\t';
        }
        text.back() = '\n';
    };
    text += kFormatLine;
    text += '\n';
    line({"digest", memo.digest});
    if (!memo.frame.empty()) line({"frame", memo.frame});
    // A question with a line break would move the numbers of those after:
    // the memo then holds none.
    bool questionsFit = true;
    for (const std::string& question : memo.questions)
        if (question.find_first_of("\r\n") != std::string::npos) questionsFit = false;
    if (questionsFit)
        for (const std::string& question : memo.questions) line({"question", question});
    // In the order of the names: the same memo, the same text.
    std::vector<const std::pair<const std::string, TopicFilePages>*> files;
    for (const auto& file : memo.files) files.push_back(&file);
    std::sort(files.begin(), files.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    for (const auto* file : files) {
        const auto& [name, pages] = *file;
        if (!Storable(name, pages)) continue;
        const TFileStamp& stamp = pages.topicFile;
        line({"file", std::to_string(stamp.size), std::to_string(stamp.modifiedSeconds),
              std::to_string(stamp.modifiedNanoseconds), std::to_string(stamp.device), std::to_string(stamp.inode),
              name});
        for (const auto& [tag, names] : {std::pair{"page", &pages.pages}, std::pair{"id", &pages.pageIDs},
                                         std::pair{"saved", &pages.savedFiles},
                                         std::pair{"help", &pages.helpCompilerFiles}})
            for (const std::string& item : *names) line({tag, item});
        for (const RecordedImageRequests::Asked& asked : pages.images)
            line({"image", std::string_view(reinterpret_cast<const char*>(&asked.kind), 1), asked.answer, asked.name});
        for (const auto& [use, path] : pages.notes) line({"note", std::to_string(static_cast<int>(use)), path});
        // Numbers beyond the questions would make the memo none.
        if (pages.questions && questionsFit &&
            std::all_of(pages.questions->begin(), pages.questions->end(),
                        [&](std::uint32_t number) { return number < memo.questions.size(); })) {
            text += "asks\t";
            std::uint32_t before = 0;
            for (size_t i = 0; i < pages.questions->size(); ++i) {
                if (i > 0) text += ',';
                text += std::to_string((*pages.questions)[i] - before);
                before = (*pages.questions)[i];
            }
            text += '\n';
        }
    }
    return text;
}

std::optional<PageMemo> ParsePageMemo(std::string_view text) {
    std::optional<std::vector<std::string_view>> lines = LinesAfterFormatLine(text, kFormatLine);
    const bool form1 = !lines;
    if (form1) lines = LinesAfterFormatLine(text, kFormatLine1);
    if (!lines) return std::nullopt;
    PageMemo memo;
    TopicFilePages* current = nullptr;
    bool digestSeen = false;
    for (const std::string_view line : *lines) {
        const std::string_view tag = line.substr(0, line.find('\t'));
        if (tag == "digest") {
            const std::vector<std::string_view> fields = TabFields(line, 2);
            if (fields.size() != 2 || digestSeen) return std::nullopt;
            memo.digest = fields[1];
            digestSeen = true;
        } else if (tag == "frame" && !form1) {
            const std::vector<std::string_view> fields = TabFields(line, 2);
            if (fields.size() != 2 || fields[1].empty() || !memo.frame.empty()) return std::nullopt;
            memo.frame = fields[1];
        } else if (tag == "question" && !form1) {
            if (current || tag.size() == line.size()) return std::nullopt;  // before the files
            memo.questions.emplace_back(line.substr(tag.size() + 1));
        } else if (tag == "asks" && !form1) {
            if (!current || current->questions || tag.size() == line.size()) return std::nullopt;
            std::vector<std::uint32_t>& numbers = current->questions.emplace();
            std::string_view rest = line.substr(tag.size() + 1);
            std::uint64_t number = 0;
            while (!rest.empty()) {
                const size_t comma = std::min(rest.find(','), rest.size());
                std::uint32_t step = 0;
                if (!ReadWholeNumber(rest.substr(0, comma), step) || (!numbers.empty() && step == 0))
                    return std::nullopt;
                number += step;
                if (number >= memo.questions.size()) return std::nullopt;
                numbers.push_back(static_cast<std::uint32_t>(number));
                rest.remove_prefix(std::min(comma + 1, rest.size()));
            }
        } else if (tag == "file") {
            const std::vector<std::string_view> fields = TabFields(line, 7);
            TopicFilePages pages;
            TFileStamp& stamp = pages.topicFile;
            if (fields.size() != 7 || fields[6].empty() || !ReadWholeNumber(fields[1], stamp.size) ||
                !ReadWholeNumber(fields[2], stamp.modifiedSeconds) ||
                !ReadWholeNumber(fields[3], stamp.modifiedNanoseconds) || !ReadWholeNumber(fields[4], stamp.device) ||
                !ReadWholeNumber(fields[5], stamp.inode))
                return std::nullopt;
            stamp.exists = true;
            const auto [at, added] = memo.files.emplace(std::string(fields[6]), std::move(pages));
            if (!added) return std::nullopt;
            current = &at->second;
        } else if (tag == "image") {
            const std::vector<std::string_view> fields = TabFields(line, 4);
            if (!current || fields.size() != 4 || fields[1].size() != 1 || !IsImageKind(fields[1][0]))
                return std::nullopt;
            current->images.push_back({static_cast<RecordedImageRequests::Kind>(fields[1][0]),
                                       std::string(fields[3]), std::string(fields[2])});
        } else if (tag == "note") {
            const std::vector<std::string_view> fields = TabFields(line, 3);
            int use = -1;
            if (!current || fields.size() != 3 || fields[2].empty() || !ReadWholeNumber(fields[1], use) ||
                use < static_cast<int>(BuildFileUse::Read) || use > static_cast<int>(BuildFileUse::Listed))
                return std::nullopt;
            current->notes.emplace_back(static_cast<BuildFileUse>(use), std::string(fields[2]));
        } else {
            if (!current) return std::nullopt;  // a name of no file
            std::vector<std::string>* names = tag == "page"    ? &current->pages
                                              : tag == "id"    ? &current->pageIDs
                                              : tag == "saved" ? &current->savedFiles
                                              : tag == "help"  ? &current->helpCompilerFiles
                                                               : nullptr;
            // The most lines by far (a page and its id each): the name is
            // all after the tag's tab.
            if (!names || tag.size() == line.size()) return std::nullopt;
            names->emplace_back(line.substr(tag.size() + 1));
        }
    }
    if (!digestSeen) return std::nullopt;
    return memo;
}

TopicFilePages* StandingEntry(PageMemo& previous, const std::string& file, const TFileStamp& now,
                              const TqsQ4RImageHandler* handler, IntfPtr<RecordedImageRequests>& images) {
    const auto found = previous.files.find(file);
    if (found == previous.files.end()) return nullptr;
    TopicFilePages& entry = found->second;
    if (!now.exists || now != entry.topicFile) return nullptr;
    if (!entry.images.empty()) {
        if (!handler) return nullptr;
        images = IntfPtr<RecordedImageRequests>(new RecordedImageRequests(*handler));
        for (const RecordedImageRequests::Asked& asked : entry.images) images->Add(asked);
        if (!images->StillAnswered()) return nullptr;
    }
    return &entry;
}

void KeepQuestionNumbers(PageMemoUse& memo) {
    memo.next.questions = memo.previous->questions;
    memo.numbers.clear();
    memo.numbers.reserve(memo.next.questions.size());
    for (size_t i = 0; i < memo.next.questions.size(); ++i)
        memo.numbers.emplace(memo.next.questions[i], static_cast<std::uint32_t>(i));
}

void DropUnaskedQuestions(PageMemo& memo) {
    std::vector<std::uint32_t> renumbered(memo.questions.size(), 0);
    for (const auto& [name, pages] : memo.files)
        if (pages.questions)
            for (const std::uint32_t number : *pages.questions)
                if (number < renumbered.size()) renumbered[number] = 1;
    std::uint32_t kept = 0;
    for (size_t i = 0; i < renumbered.size(); ++i) {
        if (!renumbered[i]) continue;
        if (kept != i) memo.questions[kept] = std::move(memo.questions[i]);
        renumbered[i] = kept++;
    }
    if (kept == memo.questions.size()) return;
    memo.questions.resize(kept);
    // Order kept: each file's numbers stay ascending.
    for (auto& [name, pages] : memo.files)
        if (pages.questions)
            for (std::uint32_t& number : *pages.questions)
                if (number < renumbered.size()) number = renumbered[number];
}

std::vector<std::uint32_t> NumberQuestions(PageMemoUse& memo, const std::vector<std::string>& questions) {
    std::vector<std::uint32_t> numbers;
    numbers.reserve(questions.size());
    for (const std::string& question : questions) {
        const auto [at, added] = memo.numbers.emplace(question, static_cast<std::uint32_t>(memo.next.questions.size()));
        if (added) memo.next.questions.push_back(question);
        numbers.push_back(at->second);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::string ConversionFrameDigest(IQ4RTOC& topics, int engineKind, const std::string& outputDirectory) {
    Digest128 digest;
    digest.Add("frame");
    digest.Add(engineKind);
    digest.Add(outputDirectory);
    digest.Add(topics.GetHelpFileName());
    const int files = topics.GetTopicFileCount();
    digest.Add(files);
    for (int f = 0; f < files; ++f) digest.Add(topics.GetTopicFile(f)->GetFileName());
    return digest.Text();
}

std::string ConversionDigest(IQ4RTOC& topics, const TL1OPascalSymbolTable* symbols, int engineKind,
                             const std::string& outputDirectory) {
    Digest128 digest;
    digest.Add(engineKind);
    digest.Add(outputDirectory);
    digest.Add(topics.GetHelpFileName());
    const int files = topics.GetTopicFileCount();
    digest.Add(files);
    for (int f = 0; f < files; ++f) {
        const IntfPtr<IQ4RTOC_TopicFile> file = topics.GetTopicFile(f);
        digest.Add(file->GetFileName());
        const int count = file->GetTopicCount();
        digest.Add(count);
        for (int t = 0; t < count; ++t) {
            const IntfPtr<IQ4RTOC_Topic> topic = file->GetTopic(t);
            digest.Add(topic->GetID());
            digest.Add(topic->GetTitle());
            digest.Add(topic->GetMapNumber());
            digest.Add(topic->GetHelpContext());
        }
    }
    const int indexes = topics.GetIndexCount();
    digest.Add(indexes);
    for (int i = 0; i < indexes; ++i) {
        const IntfPtr<IQ4RTOC_Index> index = topics.GetIndex(i);
        digest.Add(index->GetName());
        auto addKeyword = [&](IQ4RTOC_Keyword& keyword) {
            digest.Add(keyword.GetText());
            const int count = keyword.GetTopicCount();
            digest.Add(count);
            for (int t = 0; t < count; ++t) digest.Add(keyword.GetTopic(t)->GetID());
        };
        const int keywords = index->GetKeywordCount();
        digest.Add(keywords);
        // Sorting the keywords (by number) costs more than the digest; they
        // are taken in the order they stand.
        if (const auto* own = dynamic_cast<const TQ4RTOC_Index*>(index.get())) {
            for (const IntfPtr<IQ4RTOC_Keyword>& keyword : own->KeywordsAsTheyStand()) addKeyword(*keyword);
        } else {
            for (int k = 0; k < keywords; ++k) addKeyword(*index->GetKeyword(k));
        }
    }
    digest.Add(symbols ? 1 : 0);
    if (symbols) {
        // Storing may refuse a list too long for its form, or warn; the
        // digest is then not made, and every page is converted.
        try {
            const LoggerScope quiet(NullLogger());
            IntfPtr<IqsFiler> writer(new DigestWriter(digest));
            const_cast<TL1OPascalSymbolTable*>(symbols)->ReadWrite(*writer);
        } catch (const std::exception&) {
            return {};
        }
    }
    return digest.Text();
}

}  // namespace vessaro
