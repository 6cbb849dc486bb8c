// xml check, xml roundtrip and xml positions: parse a markup file against a
// schema, print its messages, write the tree back, or list where its start
// tags stand.
//
// The schema is the registered schema of the name given with --schema (or,
// when none is registered under that name and it names a file, the schema
// file read from there), else the registered schema the document type
// names. A document type that names no registered schema is read against a
// schema of that name that accepts any element anywhere, so that the markup
// itself is still checked.
//
// The round trip writes the document as a rewrite of the file writes it:
// what the file holds outside the tree, and its line ends, are kept.

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/markup/any_element_schema.h"
#include "foundation/markup/markup_file_layout.h"
#include "foundation/markup/markup_parser.h"
#include "foundation/messages/character_source.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_viewers.h"
#include "framework/components/component_registry.h"
#include "framework/resources/schema_services.h"
#include "app/vessaro/registration.h"
#include "editors/xml/xml_document_positions.h"
#include "tools/document_type_name.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

const char* const kMetaSchemaName = "QSSchema";

struct TXmlArguments {
    std::string schema;
    int normalize = -1;
    std::string file;
};

bool ReadXmlArguments(const std::vector<std::string>& args, bool withNormalize, TXmlArguments& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--schema" && i + 1 < args.size()) {
            parsed.schema = args[++i];
        } else if (withNormalize && args[i] == "--normalize" && i + 1 < args.size()) {
            try {
                parsed.normalize = std::stoi(args[++i]);
            } catch (const std::exception&) {
                return false;
            }
            if (parsed.normalize < 0 || parsed.normalize > 255) return false;
        } else if (parsed.file.empty() && args[i].rfind("--", 0) != 0) {
            parsed.file = args[i];
        } else {
            return false;
        }
    }
    return !parsed.file.empty();
}

// Schemas made for this run; they outlive every document read against them.
class TSchemas {
public:
    // A schema of that name whose documents may hold any element anywhere.
    TSGML_DTD* AnyElement(const std::string& name, bool explicitName) {
        std::unique_ptr<TSGML_DTD>& schema = anyElement_[name];
        if (!schema) schema = MakeAnyElementSchema(name, explicitName);
        schema->ExplicitSchemaName = explicitName ? 1 : 0;
        return schema.get();
    }

    TSGML_DTD* FromFile(const std::string& fileName) {
        TSGML_DTD* metaSchema = FindDTDByName(kMetaSchemaName);
        if (!metaSchema) metaSchema = AnyElement(kMetaSchemaName, true);
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(metaSchema));
        std::unique_ptr<TSGML_DTD> schema = loader->LoadSchemaFromFile(fileName);
        if (!schema) {
            WriteMessages(loader->GetProcessingMessages().get(), std::cerr);
            AbortSilently();
        }
        fromFiles_.push_back(std::move(schema));
        return fromFiles_.back().get();
    }

private:
    std::map<std::string, std::unique_ptr<TSGML_DTD>> anyElement_;
    std::vector<std::unique_ptr<TSGML_DTD>> fromFiles_;
};

TSGML_DTD* ChooseSchema(const TXmlArguments& args, TSchemas& schemas) {
    if (!args.schema.empty()) {
        if (TSGML_DTD* schema = FindDTDByName(args.schema)) return schema;
        if (FileExists(args.schema)) return schemas.FromFile(args.schema);
        throw Exception("Unable to find XML schema: " + args.schema);
    }
    bool hasDocType = false;
    const std::string type = DocumentTypeName(ReadFileBytes(args.file), hasDocType);
    if (type.empty()) throw Exception(args.file + " shows no document type; name a schema with --schema.");
    if (TSGML_DTD* schema = FindDTDByName(type)) return schema;
    std::cerr << "vessaro-tool: no schema " << type << " is registered; any element is accepted.\n";
    return schemas.AnyElement(type, hasDocType);
}

// Runs the command with the program's registrations and registry in place.
int WithRegistry(const std::function<int()>& command) {
    RegisterAllComponents();
    TheComponentRegistry() = CreateQ4XApplication();
    try {
        const int result = command();
        TheComponentRegistry() = nullptr;
        return result;
    } catch (...) {
        TheComponentRegistry() = nullptr;
        throw;
    }
}

struct TParse {
    IntfPtr<IqsQ4RMLDocument> document;
    IntfPtr<IqsProcessingMessages> messages;
};

TParse ParseWithMessages(const std::string& file, TSGML_DTD* schema) {
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    parser->GetSettings()->SetCalculateMessagePositions(true);
    TParse parse;
    parse.document = parser->ParseFile(IntfPtr<IqsSourceInfo>(new TqsSourceInfo(file, true, schema->Name, true)), false,
                                       schema, nullptr);
    parse.messages = parser->GetProcessingMessages();
    return parse;
}

int Usage(const char* command) {
    std::cerr << "vessaro-tool: usage: vessaro-tool " << command << '\n';
    return 2;
}

int Check(const std::vector<std::string>& rawArgs, std::ostream& out) {
    TXmlArguments args;
    if (!ReadXmlArguments(rawArgs, false, args)) return Usage("xml check [--schema NAME] FILE");
    return WithRegistry([&] {
        TSchemas schemas;
        const TParse parse = ParseWithMessages(args.file, ChooseSchema(args, schemas));
        WriteMessages(parse.messages.get(), out);
        return parse.messages->ErrorCount() > 0 ? 1 : 0;
    });
}

int Roundtrip(const std::vector<std::string>& rawArgs, std::ostream& out) {
    TXmlArguments args;
    if (!ReadXmlArguments(rawArgs, true, args)) return Usage("xml roundtrip [--schema NAME] [--normalize N] FILE");
    return WithRegistry([&] {
        TSchemas schemas;
        TParse parse = ParseWithMessages(args.file, ChooseSchema(args, schemas));
        WriteMessages(parse.messages.get(), std::cerr);
        if (!parse.document) return 1;
        if (args.normalize >= 0) parse.document->NormalizeWhitespace(static_cast<std::uint8_t>(args.normalize));
        out << WriteDocumentForFile(*parse.document, ReadMarkupFileLayout(ReadFileBytes(args.file)));
        parse.document.reset();
        return 0;
    });
}

// Every start tag of the file as the XML editor's position store finds it.
int Positions(const std::vector<std::string>& rawArgs, std::ostream& out) {
    TXmlArguments args;
    if (!ReadXmlArguments(rawArgs, false, args)) return Usage("xml positions [--schema NAME] FILE");
    return WithRegistry([&] {
        TSchemas schemas;
        TSGML_DTD* schema = ChooseSchema(args, schemas);
        const IntfPtr<TqsXMLDocumentPositions> positions = MakeInterface<TqsXMLDocumentPositions>();
        const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
        parser->GetSettings()->SetCalculateMessagePositions(true);
        parser->GetSettings()->SetPositionInfoBuilder(positions);
        IntfPtr<IqsQ4RMLDocument> document = parser->ParseFile(
            IntfPtr<IqsSourceInfo>(new TqsSourceInfo(args.file, true, schema->Name, true)), false, schema, nullptr);
        parser->GetSettings()->SetPositionInfoBuilder(nullptr);
        const IntfPtr<TqsPositionEnumerator> entries = positions->CreateEnumerator();
        while (const TqsXMLDocumentPosition* entry = entries->Next())
            out << entry->Offset << ' ' << entry->Row << ':' << entry->Column << ' ' << entry->Element->GetName()
                << '\n';
        WriteMessages(parser->GetProcessingMessages().get(), std::cerr);
        return document ? 0 : 1;
    });
}

}  // namespace

void AddXmlCommands(CommandTable& table) {
    table.push_back({"xml check", "[--schema NAME] FILE",
                     "parses a markup file against a schema and prints every message as "
                     "'<kind> <line>:<column> <text>'; fails when one is an error. NAME is a registered schema "
                     "or a schema file; without it, the schema the document type names",
                     kAnyArgumentCount, Check});
    table.push_back({"xml roundtrip", "[--schema NAME] [--normalize N] FILE",
                     "parses a markup file as xml check does and writes the tree back as a rewrite of the file "
                     "would, its whitespace normalised with the flags N when given; messages go to standard error",
                     kAnyArgumentCount, Roundtrip});
    table.push_back({"xml positions", "[--schema NAME] FILE",
                     "parses a markup file as xml check does and prints each start tag as "
                     "'<offset> <row>:<column> <element>', counted from 0; messages go to standard error",
                     kAnyArgumentCount, Positions});
}

}  // namespace vessaro::tool
