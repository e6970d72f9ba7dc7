// Internal header, not part of the installed API.
#pragma once

#include <QByteArray>

namespace Formkern {
namespace Detail {

// Fully qualified name of T as the compiler spells it, taken from the
// signature of this function ("[with T = A::B]" on GCC, "[T = A::B]" on
// Clang), so that no type needs a hand-written name.
template <class T>
QByteArray qualifiedTypeName()
{
#if defined(_MSC_VER)
    QByteArray signature(__FUNCSIG__);
    const int begin = signature.indexOf("qualifiedTypeName<") + int(sizeof("qualifiedTypeName<")) - 1;
    const int end = signature.lastIndexOf(">(");
    QByteArray name = signature.mid(begin, end - begin);
    for (const char *prefix : {"class ", "struct "}) {
        if (name.startsWith(prefix))
            name.remove(0, int(qstrlen(prefix)));
    }
    return name;
#else
    const QByteArray signature(__PRETTY_FUNCTION__);
    const QByteArray marker("T = ");
    const int begin = signature.indexOf(marker) + marker.size();
    int end = begin;
    int depth = 0;
    // The name ends at the first ';' or ']' outside template brackets.
    for (; end < signature.size(); ++end) {
        const char c = signature.at(end);
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && (c == ';' || c == ']'))
            break;
    }
    return signature.mid(begin, end - begin);
#endif
}

} // namespace Detail
} // namespace Formkern
