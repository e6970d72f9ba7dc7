#pragma once

#include <QDebug>
#include <QString>
#include <QVector>

namespace Formkern {

namespace Detail {
struct ListAccess;

// Fully qualified name of T as the compiler spells it, taken from the
// signature of this function ("[with T = A::B]" on GCC, "[T = A::B]" on
// Clang), so that no type needs a hand-written name for the list warnings.
template <class T>
inline QByteArray qualifiedTypeName()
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

// The bounded list of a repeated schema element: at most N elements of the
// group type T. Every element goes through append(), which refuses the
// (N+1)-th with a warning, so the schema's maximum occurrence always holds.
template <class T, unsigned int N>
class SafeArray
{
public:
    SafeArray() = default;
    SafeArray(const SafeArray &) = default;
    SafeArray &operator=(const SafeArray &) = default;
    ~SafeArray() = default;

    void append(const T &item);
    template <unsigned int M>
    bool equal(const SafeArray<T, M> &other) const;
    bool operator!=(const SafeArray &other) const { return !equal(other); }
    bool isEmpty() const { return m_items.isEmpty(); }
    void clear() { m_items.clear(); }

    const QVector<T> &items() const { return m_items; }
    int size() const { return m_items.size(); }
    const T &at(int i) const { return m_items.at(i); }
    T &operator[](int i) { return m_items[i]; }
    typename QVector<T>::const_iterator begin() const { return m_items.cbegin(); }
    typename QVector<T>::const_iterator end() const { return m_items.cend(); }
    unsigned int maxSize() const { return N; }

private:
    friend struct Detail::ListAccess;
    static void warn(const char *text, const char *operation, int code);

    // mutable only for the owners' writeJSON(withEmpty = true), which adds a
    // default element to an empty list of a const owner (see ListAccess).
    mutable QVector<T> m_items;
};

template <class T, unsigned int N>
void SafeArray<T, N>::warn(const char *text, const char *operation, int code)
{
    const QByteArray function = "Formkern::SafeArray<class " + Detail::qualifiedTypeName<T>() + ','
        + QByteArray::number(N) + ">::" + operation;
    QMessageLogger().warning() << QString::fromUtf8(text) << function.constData() << code;
}

template <class T, unsigned int N>
void SafeArray<T, N>::append(const T &item)
{
    if (m_items.size() >= int(N)) {
        warn("Arraygrenze überschritten! Neues Item wird nicht angehaengt.", "append", 138);
        return;
    }
    m_items.append(item);
}

template <class T, unsigned int N>
template <unsigned int M>
bool SafeArray<T, N>::equal(const SafeArray<T, M> &other) const
{
    if constexpr (M != N) {
        Q_UNUSED(other);
        warn("verschiedene Array Maximal-Größen!", "equal", 213);
        return false;
    } else {
        if (&other == this || m_items.isSharedWith(other.m_items))
            return true;
        if (m_items.size() != other.m_items.size())
            return false;
        for (int i = 0; i < m_items.size(); ++i) {
            if (!(m_items.at(i) == other.m_items.at(i)))
                return false;
        }
        return true;
    }
}

} // namespace Formkern
