#pragma once
// The generated library of bench-build: many {$mode delphi} units in one
// folder, their include files in another, with doc comments on every
// declaration. Two shapes: chained, each unit using up to two units before
// it and deriving its classes from the last one's, with events redeclared
// (the inheritance grows with the library, and each class's pages with it);
// independent, one class of a few members a unit, deriving from the class
// of the unit before it in runs of four (a few levels of inheritance, so the
// output grows as the library does); component, the spread of a component
// library (ComponentUnitText). In every shape the classes at the root
// (each run's first, or unit 0's) derive from TGenBase of the unit GenBase, a
// small class every class of the library inherits: a member added to it
// changes the pages of many classes, as a real library's base class does.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vessaro::bench {

enum class GeneratedShape { Chained, Independent, Component };

inline const char* GeneratedShapeName(GeneratedShape shape) {
    return shape == GeneratedShape::Chained ? "chained" : shape == GeneratedShape::Independent ? "independent" : "component";
}

struct GeneratedLibrary {
    std::filesystem::path sources;   // the units
    std::filesystem::path includes;  // their include files
    std::vector<std::string> units;  // full names, in order, GenBase last
    std::filesystem::path base;      // GenBase
};

// The unit GenBase. Its public section ends with the line kGenBaseLastMember,
// after which a benchmark adds members.
inline constexpr const char* kGenBaseLastMember = "    function Kind: string;\n";
inline std::string GenBaseText() {
    return std::string("{ The base of the generated library's classes. }\nunit GenBase;\n\n{$mode delphi}\n\n"
                       "interface\n\ntype\n"
                       "  {: What every thing of the library shares. }\n"
                       "  TGenBase = class(TObject)\n"
                       "  public\n"
                       "    {: The kind of thing. }\n") +
           kGenBaseLastMember +
           "  end;\n\nimplementation\n\nfunction TGenBase.Kind: string;\nbegin\n  Result := 'generated';\nend;\n\n"
           "end.\n";
}

inline std::string GeneratedUnitName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "GenUnit%03d", n);
    return name;
}

// What a body take adds to the method Doubled's body.
inline std::string BodyTake(int bodyTake) {
    return bodyTake > 0 ? " + " + std::to_string(bodyTake) : std::string();
}

// The unit of the independent shape.
inline std::string IndependentUnitText(int n, const std::string& marker, int bodyTake) {
    const std::string unit = GeneratedUnitName(n);
    const std::string id = std::to_string(n);
    const bool derived = n % 4 != 0;
    std::string text = "{ Unit " + id + " of the generated library. }\nunit " + unit +
                       ";\n\n{$mode delphi}\n{$I GenDefs.inc}\n{$I GenPart" + std::to_string(n % 40) +
                       ".inc}\n\ninterface\n\n";
    text += "uses\n  " + (derived ? GeneratedUnitName(n - 1) : std::string("GenBase")) + ";\n\n";
    text += "type\n"
            "  {: A thing of unit " + id + ": holds a value and a name. }\n"
            "  TGen" + id + "Item = class(" + (derived ? "TGen" + std::to_string(n - 1) + "Item" : "TGenBase") + ")\n"
            "  private\n"
            "    FValue: Integer;\n"
            "    FName: string;\n"
            "  public\n"
            "    {: Makes a thing with the value given. }\n"
            "    constructor Create(AValue: Integer);\n"
            "    {: The value twice. }\n"
            "    function Doubled: Integer;\n"
            "  published\n"
            "    {: The value. }\n"
            "    property Value: Integer read FValue write FValue;\n"
            "    {: The name. }\n"
            "    property Name: string read FName write FName;\n"
            "  end;\n\n"
            "{: Adds " + marker + " for unit " + id + ". }\n"
            "function Gen" + id + "Add(A, B: Integer): Integer;\n\n"
            "implementation\n\n"
            "constructor TGen" + id + "Item.Create(AValue: Integer);\nbegin\n  inherited Create;\n  FValue := AValue;\nend;\n\n"
            "function TGen" + id + "Item.Doubled: Integer;\nbegin\n  Result := FValue * 2" + BodyTake(bodyTake) +
            ";\nend;\n\n"
            "function Gen" + id + "Add(A, B: Integer): Integer;\nbegin\n  Result := A + B;\nend;\n\nend.\n";
    return text;
}

// A number of its own for each (n, k), the same on every run.
inline unsigned GeneratedSpread(int n, int k) {
    unsigned h = static_cast<unsigned>(n) * 2654435761u + static_cast<unsigned>(k) * 40503u + 12345u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h;
}

// A doc comment of one to eight sentences, most of them short, as a real
// library's are.
inline std::string SpreadComment(const std::string& subject, unsigned spread) {
    static const char* const sentences[] = {
        "It is read by the owner whenever the control is drawn again.",
        "Setting it while the control updates is put off until the update ends.",
        "The default suits most forms; change it when the layout needs room.",
        "Descendants may override it to add checks of their own.",
        "It is stored with the form and read back when the form loads.",
        "Nothing is done when the value is the one it holds already."};
    static const int counts[] = {1, 1, 1, 1, 2, 2, 3, 5, 8};
    std::string text = subject;
    const int count = counts[spread % 9];
    for (int i = 1; i < count; ++i) text += std::string(" ") + sentences[(spread / 9 + i) % 6];
    return text;
}

// The unit of the component shape: one to three classes of a few to some
// ninety members (most small, a few large), doc comments of one sentence to
// several, and uses a few levels deep (unit n uses n/2 and n/3, whose first
// classes its first class derives from and links to), so that inheritance
// is some ten classes deep at 650 units, as in a component library.
inline std::string ComponentUnitText(int n, const std::string& marker, int bodyTake) {
    static const int sizes[] = {2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 30, 45, 90};
    const std::string unit = GeneratedUnitName(n);
    const std::string id = std::to_string(n);
    const auto first = [](int unitNumber) { return "TGen" + std::to_string(unitNumber) + "C0"; };
    std::string uses = "GenBase";
    std::string ancestor = "TGenBase";
    std::string linked;
    if (n > 0) {
        uses = GeneratedUnitName(n / 2);
        ancestor = first(n / 2);
        if (n / 3 != n / 2) {
            uses += ", " + GeneratedUnitName(n / 3);
            linked = first(n / 3);
        }
    }
    std::string text = "{ Unit " + id + " of the generated library. }\nunit " + unit +
                       ";\n\n{$mode delphi}\n{$I GenDefs.inc}\n{$I GenPart" + std::to_string(n % 40) +
                       ".inc}\n\ninterface\n\nuses\n  " + uses + ";\n\ntype\n";
    text += "  {: " + SpreadComment("Said when a thing of unit " + id + " changes.", GeneratedSpread(n, 99)) +
            " }\n  TGen" + id + "Event = procedure(Sender: TObject; Value: Integer) of object;\n\n";
    const int classes = 1 + static_cast<int>(GeneratedSpread(n, 0) % 3);
    std::string bodies;
    for (int c = 0; c < classes; ++c) {
        const std::string name = "TGen" + id + "C" + std::to_string(c);
        const int members = sizes[GeneratedSpread(n, c + 1) % 13];
        std::string fields, published, methods;
        for (int m = 0; m < members; ++m) {
            // Members are named after their unit and class: a descendant's
            // hide none of its ancestors'.
            const std::string mid = id + "x" + std::to_string(c) + "x" + std::to_string(m);
            const std::string comment = "    {: " + SpreadComment("Member " + std::to_string(m) + " of " + name + ".",
                                                                   GeneratedSpread(n * 100 + c, m)) + " }\n";
            switch (m % 4) {
                case 0:
                    fields += "    FValue" + mid + ": Integer;\n";
                    published += comment + "    property Value" + mid + ": Integer read FValue" + mid +
                                 " write FValue" + mid + ";\n";
                    break;
                case 1:
                    methods += comment + "    procedure Apply" + mid + "(AValue: Integer); virtual;\n";
                    bodies += "procedure " + name + ".Apply" + mid + "(AValue: Integer);\nbegin\n  Tag := AValue;\nend;\n\n";
                    break;
                case 2:
                    methods += comment + "    function Measure" + mid + ": Integer;\n";
                    bodies += "function " + name + ".Measure" + mid + ": Integer;\nbegin\n  Result := Tag + " +
                              std::to_string(m) + ";\nend;\n\n";
                    break;
                default:
                    fields += "    FOnChange" + mid + ": TGen" + id + "Event;\n";
                    published += comment + "    property OnChange" + mid + ": TGen" + id + "Event read FOnChange" +
                                 mid + " write FOnChange" + mid + ";\n";
            }
        }
        const std::string parent = c == 0 ? ancestor : first(n);
        text += "  {: " + SpreadComment("A component of unit " + id + ", number " + std::to_string(c) + ".",
                                        GeneratedSpread(n, c + 50)) +
                " }\n  " + name + " = class(" + parent + ")\n  private\n    FTag: Integer;\n" + fields;
        if (c == 0 && !linked.empty()) text += "    FLink: " + linked + ";\n";
        text += "  public\n";
        if (c == 0) {
            text += "    {: Makes a thing with the value given. }\n    constructor Create(AValue: Integer);\n"
                    "    {: The value twice. }\n    function Doubled: Integer;\n";
            bodies += "constructor " + name + ".Create(AValue: Integer);\nbegin\n  inherited Create" +
                      (n > 0 ? "(AValue)" : "") + ";\n  FTag := AValue;\nend;\n\n"
                      "function " + name + ".Doubled: Integer;\nbegin\n  Result := FTag * 2" + BodyTake(bodyTake) +
                      ";\nend;\n\n";
        }
        text += methods + "    {: The tag. }\n    property Tag: Integer read FTag write FTag;\n";
        if (c == 0 && !linked.empty())
            text += "    {: The thing of another unit this one follows. }\n    property Link: " + linked +
                    " read FLink write FLink;\n";
        text += "  published\n" + published + "  end;\n\n";
    }
    text += "{: Adds " + marker + " for unit " + id + ". }\nfunction Gen" + id + "Add(A, B: Integer): Integer;\n\n"
            "implementation\n\n" + bodies +
            "function Gen" + id + "Add(A, B: Integer): Integer;\nbegin\n  Result := A + B;\nend;\n\nend.\n";
    return text;
}

// The unit's text; marker goes into the doc comment of its function, so a
// change of the marker is a change of a doc comment only; a body take other
// than 0 goes into the body of the method Doubled, a change of a body only.
inline std::string GeneratedUnitText(int n, const std::string& marker = "two numbers",
                                     GeneratedShape shape = GeneratedShape::Chained, int bodyTake = 0) {
    if (shape == GeneratedShape::Independent) return IndependentUnitText(n, marker, bodyTake);
    if (shape == GeneratedShape::Component) return ComponentUnitText(n, marker, bodyTake);
    const std::string unit = GeneratedUnitName(n);
    const std::string id = std::to_string(n);
    std::string uses = "GenBase";
    std::string ancestor = "TGenBase";
    if (n > 0) {
        uses = GeneratedUnitName(n - 1);
        ancestor = "TGen" + std::to_string(n - 1) + "Item";
        if (n > 7) uses += ", " + GeneratedUnitName(n / 2);
    }
    std::string text = "{ Unit " + id + " of the generated library. }\nunit " + unit +
                       ";\n\n{$mode delphi}\n{$I GenDefs.inc}\n{$I GenPart" + std::to_string(n % 40) +
                       ".inc}\n\ninterface\n\n";
    if (!uses.empty()) text += "uses\n  " + uses + ";\n\n";
    text += "type\n"
            "  {: Said when a value of unit " + id + " changes. }\n"
            "  TGen" + id + "Event = procedure(Sender: TObject; Value: Integer) of object;\n\n"
            "  {: A thing of unit " + id + ": holds a value and says when it changes. }\n"
            "  TGen" + id + "Base = class(" + ancestor + ")\n"
            "  private\n"
            "    FValue: Integer;\n"
            "    FOnChange: TGen" + id + "Event;\n"
            "    procedure SetValue(AValue: Integer);\n"
            "  protected\n"
            "    {: Tells of a change. }\n"
            "    procedure Changed; virtual;\n"
            "  public\n"
            "    {: Makes a thing with the value given. }\n"
            "    constructor Create(AValue: Integer);\n"
            "    {: The value twice. }\n"
            "    function Doubled: Integer;\n"
            "  published\n"
            "    {: The value. }\n"
            "    property Value: Integer read FValue write SetValue;\n"
            "    {: Said after the value changed. }\n"
            "    property OnChange: TGen" + id + "Event read FOnChange write FOnChange;\n"
            "  end;\n\n"
            "  {: The item of unit " + id + ". }\n"
            "  TGen" + id + "Item = class(TGen" + id + "Base)\n"
            "  protected\n"
            "    procedure Changed; override;\n"
            "  published\n"
            "    property OnChange;\n"
            "  end;\n\n"
            "{: Adds " + marker + " for unit " + id + ". }\n"
            "function Gen" + id + "Add(A, B: Integer): Integer;\n\n"
            "implementation\n\n"
            "constructor TGen" + id + "Base.Create(AValue: Integer);\nbegin\n  inherited Create;\n  FValue := AValue;\nend;\n\n"
            "procedure TGen" + id + "Base.SetValue(AValue: Integer);\nbegin\n  if AValue <> FValue then\n  begin\n"
            "    FValue := AValue;\n    Changed;\n  end;\nend;\n\n"
            "procedure TGen" + id + "Base.Changed;\nbegin\n  if Assigned(FOnChange) then FOnChange(Self, FValue);\nend;\n\n"
            "function TGen" + id + "Base.Doubled: Integer;\nbegin\n  Result := FValue * 2" + BodyTake(bodyTake) +
            ";\nend;\n\n"
            "procedure TGen" + id + "Item.Changed;\nbegin\n  inherited Changed;\nend;\n\n"
            "function Gen" + id + "Add(A, B: Integer): Integer;\nbegin\n  Result := A + B;\nend;\n\nend.\n";
    return text;
}

// Writes the library below root: root/src with the units and GenBase,
// root/inc with a shared include file and forty more, each included by every
// fortieth unit.
inline GeneratedLibrary GenerateLibrary(const std::filesystem::path& root, int units,
                                        GeneratedShape shape = GeneratedShape::Chained) {
    GeneratedLibrary library{root / "src", root / "inc", {}, root / "src" / "GenBase.pas"};
    std::filesystem::create_directories(library.sources);
    std::filesystem::create_directories(library.includes);
    std::ofstream(library.includes / "GenDefs.inc", std::ios::binary) << "{$DEFINE GEN_LIBRARY}\n";
    for (int part = 0; part < 40; ++part)
        std::ofstream(library.includes / ("GenPart" + std::to_string(part) + ".inc"), std::ios::binary)
            << "{$IFDEF GEN_LIBRARY}\n{$DEFINE GEN_PART" << part << "}\n{$ENDIF}\n";
    for (int n = 0; n < units; ++n) {
        const std::filesystem::path file = library.sources / (GeneratedUnitName(n) + ".pas");
        std::ofstream(file, std::ios::binary) << GeneratedUnitText(n, "two numbers", shape);
        library.units.push_back(file.string());
    }
    std::ofstream(library.base, std::ios::binary) << GenBaseText();
    library.units.push_back(library.base.string());
    return library;
}

}  // namespace vessaro::bench
