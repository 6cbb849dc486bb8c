/*
 * Builds model objects in memory and moves them through the Delphi stream filers, so that model
 * tests need no source text. The builder functions return unattached objects by unique_ptr; a test
 * changes them and then hands them to the unit, class or group that is to own them. SampleUnit
 * puts the builders together into one unit. Stored and Reloaded are the two directions of one
 * round trip, both through the object's ReadWrite, and Hex makes stored bytes readable in a
 * failure message.
 */
#pragma once
// Building semantic models by hand, and storing them, for the model tests.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/persistence/byte_stream.h"
#include "foundation/persistence/filer.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro::model_testing {

// Gives two upper-case digits for each byte with single spaces between them, so the bytes 1 and
// 255 become "01 FF". Empty input gives an empty string.
inline std::string Hex(std::string_view bytes) {
    std::string result;
    char buffer[4];
    // The loop variable has to be unsigned: as a negative char, byte FF would be widened to
    // FFFFFFFF and cut off to "FFF" by the buffer.
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X", c);
        if (!result.empty()) result += ' ';
        result += buffer;
    }
    return result;
}

// The object is not const because ReadWrite serves reading as well as writing; the filer passed in
// decides the direction. The stream is declared before the writer that uses it, so it is destroyed
// after it.
inline std::string Stored(TqsPersistentObject& object) {
    MemoryStream stream;
    IntfPtr<IqsFiler> writer(new TqsDelphiStreamWriter(stream));
    object.ReadWrite(*writer);
    return stream.Bytes();
}

// Reads an object of class T from the bytes, which it must use up.
template <class T>
std::unique_ptr<T> Reloaded(std::string_view bytes) {
    MemoryStream stream(bytes);
    auto object = std::make_unique<T>();
    IntfPtr<IqsFiler> reader(new TqsDelphiStreamReader(stream));
    object->ReadWrite(*reader);
    // Bytes left over mean that reading took less than writing had put there. Throwing makes the
    // calling test fail even if the fields it compares happen to agree.
    if (stream.BytesLeft() != 0) throw Exception(std::to_string(stream.BytesLeft()) + " bytes left unread");
    return object;
}

// Each tuple is type, name, content, whereas AddTag below takes the content before the name. Both
// are strings, so the compiler does not notice a swap.
inline std::unique_ptr<TJavaDocTags> Tags(std::initializer_list<std::tuple<TJavaDocTagType, std::string, std::string>> tags) {
    auto list = std::make_unique<TJavaDocTags>();
    for (const auto& [type, name, content] : tags) list->AddTag(std::make_unique<TJavaDocTag>(type, name, content));
    return list;
}

// The tag list is created with the first tag, so an object that never gets here can keep a null
// list, a state some tests depend on.
inline void AddTag(TqsDocumentedPersistentObject& object, TJavaDocTagType type, std::string content,
                   std::string name = {}) {
    object.GetOrCreateDocTags()->AddTag(std::make_unique<TJavaDocTag>(type, std::move(name), std::move(content)));
}

// The signature is taken as given and not worked out from the parameters. For "X, Y: Integer" the
// caller has to pass "Integer@Integer" itself, and some tests pass a made-up signature just to
// tell overloads apart.
inline std::unique_ptr<TOPascal_Routine> Routine(TOPascal_RoutineKind kind, std::string parameters,
                                                 std::string signature, std::string resultType = {}) {
    auto routine = std::make_unique<TOPascal_Routine>();
    routine->Kind = kind;
    routine->Parameters = std::move(parameters);
    routine->Signature = std::move(signature);
    routine->ResultType = std::move(resultType);
    return routine;
}

// The kind is always a procedure. A caller that wants a function changes Kind through the pointer
// AddMethod returns, as SampleUnit does for Area.
inline std::unique_ptr<TOPascal_Method> Method(TOPascal_Visibility visibility, std::string parameters = {},
                                               std::string signature = {},
                                               TOPascal_Binding binding = TOPascal_Binding::Static) {
    auto method = std::make_unique<TOPascal_Method>();
    method->Kind = TOPascal_RoutineKind::Procedure;
    method->Visibility = visibility;
    method->Parameters = std::move(parameters);
    method->Signature = std::move(signature);
    method->Binding = binding;
    return method;
}

// The type parameter lets the same code build events, as Property<TOPascal_Event>; it needs a
// class that has all the fields set here.
template <class T = TOPascal_Property>
std::unique_ptr<T> Property(std::string name, TOPascal_Visibility visibility, std::string type = {},
                            std::string readSpecifier = {}, std::string writeSpecifier = {}) {
    auto property = std::make_unique<T>();
    property->Name = std::move(name);
    property->Visibility = visibility;
    property->PropertyType = std::move(type);
    property->ReadSpecifier = std::move(readSpecifier);
    property->WriteSpecifier = std::move(writeSpecifier);
    return property;
}

inline std::unique_ptr<TOPascal_EventType> EventType(std::string name, std::string parameters) {
    auto type = std::make_unique<TOPascal_EventType>();
    type->Name = std::move(name);
    type->IsProcedure = 1;
    type->Parameters = std::move(parameters);
    return type;
}

// A unit with every kind of declaration, added out of order.
inline std::unique_ptr<TOPascal_Unit> SampleUnit() {
    using T = TJavaDocTagType;
    using V = TOPascal_Visibility;
    auto unit = std::make_unique<TOPascal_Unit>();
    unit->Name = "SmplShapes";
    unit->FileName = "C:\\Lib\\SmplShapes.pas";
    AddTag(*unit, T::Summary, "Shapes.");
    unit->AddInterfaceUse("SysUtils");
    unit->AddInterfaceUse("Classes");
    // The uses were added as SysUtils, Classes; the dump expects Classes, SysUtils, so it depends
    // on this call.
    unit->SortInterfaceUses();
    unit->AddImplementationUse("Math");

    auto shapeInterface = std::make_unique<TOPascal_Interface>();
    shapeInterface->Name = "IShape";
    shapeInterface->AddMethod("Area", Method(V::Public, "", ""))->Kind = TOPascal_RoutineKind::Function;
    unit->AddInterface("IShape", std::move(shapeInterface));

    auto shape = std::make_unique<TOPascal_Class>();
    shape->Name = "TShape";
    shape->AncestorName = "TComponent";
    shape->IsPacked = true;
    shape->AddImplementedInterfaceName("IShape");
    AddTag(*shape, T::Desc, "A \"shape\".\r\nSecond line.");
    // The class owns the method from here on, and the returned pointer is only borrowed to set the
    // remaining fields.
    TOPascal_Method* paint = shape->AddMethod("Paint", Method(V::Protected, "", "", TOPascal_Binding::Virtual));
    paint->IsAbstract = true;
    TOPascal_Method* draw = shape->AddMethod("Draw", Method(V::Public, "Canvas: TCanvas", "TCanvas"));
    draw->IsOverload = true;
    draw->CallingConvention = TOPascal_CallingConvention::Stdcall;
    AddTag(*draw, T::Param, "Where.", "Canvas");
    // The name Draw is already taken, so this method joins the existing group as overload #1
    // instead of starting a group of its own.
    TOPascal_Method* drawAt = shape->AddMethod("Draw", Method(V::Public, "X, Y: Integer", "Integer@Integer"));
    drawAt->IsOverload = true;
    TOPascal_Method* message = shape->AddMethod("WMSize", Method(V::Private, "var M: TMessage", "TMessage",
                                                                 TOPascal_Binding::Message));
    message->MessageExpression = "WM_SIZE";
    auto width = Property("Width", V::Published, "Integer", "FWidth", "SetWidth");
    width->DefaultValue = "10";
    // Set together with a default value on purpose of coverage: the dump then shows both "Default
    // 10" and the [nodefault] mark.
    width->NoDefault = true;
    shape->AddProperty(std::move(width));
    shape->AddEvent(Property<TOPascal_Event>("OnChange", V::Published, "TShapeEvent", "FOnChange", "FOnChange"));
    unit->AddClass("TShape", std::move(shape));

    // Added after its ancestor TShape, though it sorts before it by name, which lets the dump test
    // tell sorted classes from classes in order of adding.
    auto circle = std::make_unique<TOPascal_Class>();
    circle->Name = "TCircle";
    circle->AncestorName = "TShape";
    circle->DeprecatedHint = true;
    circle->AddMethod("Paint", Method(V::Protected, "", "", TOPascal_Binding::Override));
    unit->AddClass("TCircle", std::move(circle));

    unit->AddRoutine("Max", Routine(TOPascal_RoutineKind::Function, "A, B: Integer", "Integer@Integer", "Integer"))
        ->IsOverload = true;
    unit->AddRoutine("Max", Routine(TOPascal_RoutineKind::Function, "A, B: Double", "Double@Double", "Double"))
        ->IsOverload = true;
    unit->AddRoutine("Beep", Routine(TOPascal_RoutineKind::Procedure, "", ""));

    unit->AddEventType(EventType("TShapeEvent", "Sender: TObject"));
    // A null tag list stands for a declaration without documentation; the dump then prints no tag
    // lines below it.
    unit->AddOtherType("TSize", "TSize = (szSmall, szLarge)", TOPascal_OtherType::kOtherKind, nullptr);
    unit->AddOtherType("TPoint", "TPoint = record X, Y: Integer; end", TOPascal_OtherType::kRecordType,
                       Tags({{T::Summary, "", "A point."}}));
    unit->AddVariable("DefaultShape", "DefaultShape: TShape", nullptr);
    unit->AddConstant("MaxShapes", "MaxShapes = 10", Tags({{T::Hide, "", ""}}));
    unit->AddResourceString("SShape", "'Shape'", nullptr);
    return unit;
}

}  // namespace vessaro::model_testing
