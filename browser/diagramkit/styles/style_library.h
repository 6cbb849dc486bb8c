#pragma once
// The style library: the named vertex and edge styles of a diagram, read
// from and written to its tagged-value stream (a style-library file is
// exactly that stream), handing its events to every style added.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "browser/diagramkit/styles/edge_style.h"
#include "browser/diagramkit/styles/vertex_style.h"

namespace vessaro {

// A stream that is not a style library, or of a version this kit does not
// read.
class EDCStyleLibraryError : public Exception {
    using Exception::Exception;
};

class TDCStyleLibrary {
public:
    static constexpr int kWrittenVersion = 115;
    static constexpr int kOldestVersion = 110;

    std::vector<std::unique_ptr<TDCVertexStyle>> VertexStyles;
    std::vector<std::unique_ptr<TDCEdgeStyle>> EdgeStyles;
    std::string LibraryName = "untitled";
    // The version of the last stream read.
    std::int32_t Version = 0;
    TDCGetDataEvent OnGetData;
    TDCDrawCustomEndEvent OnDrawCustomEnd;
    TDCDrawCustomDrawItemEvent OnDrawCustomDrawItem;

    const std::string& LibFile() const { return libFile_; }
    // Stores the name and, unless empty, loads the file; a missing file
    // raises "Libfile NAME not found".
    void SetLibFile(const std::string& fileName);
    void LoadFromFile(const std::string& fileName);

    // The library takes the style and hands it its events.
    void AddVertexStyle(std::unique_ptr<TDCVertexStyle> style);
    void AddEdgeStyle(std::unique_ptr<TDCEdgeStyle> style);
    // The first style with exactly the name; null for an empty name.
    TDCVertexStyle* FindVertexStyle(const std::string& name) const;
    TDCEdgeStyle* FindEdgeStyle(const std::string& name) const;

    // Empties the library, then reads signature, version (110 to 115), the
    // reserved string, the name and both style lists; what was read before a
    // failure stays.
    void ReadLibrary(TDCValueReader& reader);
    void WriteLibrary(TDCValueWriter& writer) const;

private:
    std::string libFile_;
};

// The bytes of a whole library stream.
std::string WriteStyleLibrary(const TDCStyleLibrary& library);
void ReadStyleLibrary(TDCStyleLibrary& library, std::string_view bytes);

}  // namespace vessaro
