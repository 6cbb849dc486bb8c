/*
 * Declares the targets with one common signature and lists them in a constant table, so that a
 * driver can walk over them by name while a libFuzzer executable calls a single one directly. The
 * declarations and the table rows stand in the same order. A new target needs both: the
 * declaration lets the libFuzzer entry name it, and the row makes it known to code that goes
 * through the table. Code that uses the table needs the definitions of all targets at link time.
 */
#pragma once
// The fuzz targets: one function per reader of outside input, each taking
// the bytes of one input. A target returns 0 and stops the process (abort,
// sanitizer report) on a finding; bad input must only ever give an error.
// The same functions run under libFuzzer (libfuzzer_main.cpp) and over the
// saved corpora in the regression driver (regression_driver.cpp).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vessaro::fuzz {

using TFuzzTarget = int (*)(const std::uint8_t* data, std::size_t size);

// The rules for each function below: the bytes belong to the caller and are valid only during the
// call, so nothing may keep the pointer. They have no terminating zero, and size can be 0, which
// libFuzzer tries as well, so no byte may be read before size is checked. Many inputs run in one
// process, so state left behind by one could make a later finding impossible to repeat from its
// saved input alone.
int MarkupTokenizer(const std::uint8_t* data, std::size_t size);
int MarkupParser(const std::uint8_t* data, std::size_t size);
int MarkupSchema(const std::uint8_t* data, std::size_t size);
// While kMarkupWriterIsStable is false, a written text that reads back but is then written
// differently is no finding.
int MarkupRoundTrip(const std::uint8_t* data, std::size_t size);
int SchemaLoader(const std::uint8_t* data, std::size_t size);
int PascalLexer(const std::uint8_t* data, std::size_t size);
int PascalPreprocessor(const std::uint8_t* data, std::size_t size);
int PascalParser(const std::uint8_t* data, std::size_t size);
int CompoundFile(const std::uint8_t* data, std::size_t size);
int StoredForms(const std::uint8_t* data, std::size_t size);
int RuntimeDatabase(const std::uint8_t* data, std::size_t size);
int StyleLibrary(const std::uint8_t* data, std::size_t size);
int DiagramObjects(const std::uint8_t* data, std::size_t size);
// Shares its box, style library and data class with ItemFile, so a change to FuzzBoxLibrary or
// PrepareFuzzBox affects both.
int DiagramFile(const std::uint8_t* data, std::size_t size);
int ItemFile(const std::uint8_t* data, std::size_t size);
int ResourceZip(const std::uint8_t* data, std::size_t size);
int ResourceFiles(const std::uint8_t* data, std::size_t size);
int IniFile(const std::uint8_t* data, std::size_t size);
int RegistryStore(const std::uint8_t* data, std::size_t size);
int UnitDoc(const std::uint8_t* data, std::size_t size);
int KeywordFile(const std::uint8_t* data, std::size_t size);
int OCLLexer(const std::uint8_t* data, std::size_t size);
int OCLParser(const std::uint8_t* data, std::size_t size);
// Listed as "colour_script", so the table name cannot be derived from the function name.
int ColouringScript(const std::uint8_t* data, std::size_t size);
int XMLAtCursor(const std::uint8_t* data, std::size_t size);
int PngReader(const std::uint8_t* data, std::size_t size);
int JpegReader(const std::uint8_t* data, std::size_t size);
int GifReader(const std::uint8_t* data, std::size_t size);
int BmpReader(const std::uint8_t* data, std::size_t size);
int DcrReader(const std::uint8_t* data, std::size_t size);
int PictureCheck(const std::uint8_t* data, std::size_t size);
int CategoryDoc(const std::uint8_t* data, std::size_t size);
int ProjectFile(const std::uint8_t* data, std::size_t size);
int TopicStructure(const std::uint8_t* data, std::size_t size);
int SchemaDoc(const std::uint8_t* data, std::size_t size);
int HtmlPages(const std::uint8_t* data, std::size_t size);
int HtmlPreviews(const std::uint8_t* data, std::size_t size);
int HelpPage(const std::uint8_t* data, std::size_t size);
int HelpFileObjects(const std::uint8_t* data, std::size_t size);
int RTFConverter(const std::uint8_t* data, std::size_t size);
int OldProject(const std::uint8_t* data, std::size_t size);
int SchemaDocSync(const std::uint8_t* data, std::size_t size);
int BuildRecord(const std::uint8_t* data, std::size_t size);
int PageMemo(const std::uint8_t* data, std::size_t size);
int StoredTopicFiles(const std::uint8_t* data, std::size_t size);
int DocComment(const std::uint8_t* data, std::size_t size);
// Another name that differs: the table calls it "text_search".
int TextSearchAndReplace(const std::uint8_t* data, std::size_t size);
int XmlElementTree(const std::uint8_t* data, std::size_t size);
int Spelling(const std::uint8_t* data, std::size_t size);
// Add a further declaration here and its row at the same place in the table, to keep the two lists
// easy to compare.
int ChmDirectory(const std::uint8_t* data, std::size_t size);

struct TFuzzTargetEntry {
    // A view of a string literal, which lives as long as the program, so the table can be a
    // compile-time constant.
    std::string_view name;  // also the folder of its corpus and the name of its executable
    // Set in each row of the table, so a caller can call it without a null check.
    TFuzzTarget run;
};

// Every target, in the order scripts/fuzz runs them.
inline constexpr TFuzzTargetEntry kFuzzTargets[] = {
    {"markup_tokenizer", MarkupTokenizer},
    {"markup_parser", MarkupParser},
    {"markup_schema", MarkupSchema},
    {"markup_roundtrip", MarkupRoundTrip},
    {"schema_loader", SchemaLoader},
    {"pascal_lexer", PascalLexer},
    {"pascal_preprocessor", PascalPreprocessor},
    {"pascal_parser", PascalParser},
    {"compound_file", CompoundFile},
    {"stored_forms", StoredForms},
    {"runtime_database", RuntimeDatabase},
    {"style_library", StyleLibrary},
    {"diagram_objects", DiagramObjects},
    {"diagram_file", DiagramFile},
    {"item_file", ItemFile},
    {"resource_zip", ResourceZip},
    {"resource_files", ResourceFiles},
    {"ini_file", IniFile},
    {"registry_store", RegistryStore},
    {"unit_doc", UnitDoc},
    {"keyword_file", KeywordFile},
    {"ocl_lexer", OCLLexer},
    {"ocl_parser", OCLParser},
    {"colour_script", ColouringScript},
    {"xml_at_cursor", XMLAtCursor},
    {"png_reader", PngReader},
    {"jpeg_reader", JpegReader},
    {"gif_reader", GifReader},
    {"bmp_reader", BmpReader},
    {"dcr_reader", DcrReader},
    {"picture_check", PictureCheck},
    {"category_doc", CategoryDoc},
    {"project_file", ProjectFile},
    {"topic_structure", TopicStructure},
    {"schema_doc", SchemaDoc},
    {"html_pages", HtmlPages},
    {"html_previews", HtmlPreviews},
    {"help_page", HelpPage},
    {"help_file_objects", HelpFileObjects},
    {"rtf_converter", RTFConverter},
    {"old_project", OldProject},
    {"schema_doc_sync", SchemaDocSync},
    {"build_record", BuildRecord},
    {"page_memo", PageMemo},
    {"stored_topic_files", StoredTopicFiles},
    {"doc_comment", DocComment},
    {"text_search", TextSearchAndReplace},
    {"xml_element_tree", XmlElementTree},
    {"spelling", Spelling},
    {"chm_directory", ChmDirectory},
};

}  // namespace vessaro::fuzz
