#pragma once

#include <locale>
#include <string>

namespace rokka {

// Digits grouped by three with "." between groups: 1234567 writes as
// 1.234.567. Imbue a stream with std::locale(stream.getloc(), new MyNumPunct).
class MyNumPunct : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace rokka
