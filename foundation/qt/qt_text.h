#pragma once
// Our strings as Qt's and back, for the windows: the bytes are read and
// written as UTF-8.

#include <QString>
#include <string>

namespace vessaro {

inline QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline QString Q(const char* text) { return QString::fromUtf8(text); }
inline std::string S(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace vessaro
