// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Formkern::SafeArray: the bounded list of a repeated schema element.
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
// group type T. Every element comes in through append() or insert(), which
// refuse the (N+1)-th with a warning, so the schema's maximum occurrence
// always holds. An index outside the list makes insert(), replace() and
// removeAt() refuse with a warning and change nothing; at() and operator[]
// return references and so cannot refuse: like QVector's, they take an
// index from 0 to size() - 1 only.
//
// The list holds its entries as values and shares them with its copies
// until one of them is changed. No reference, pointer or iterator to an
// entry survives an operation that could move it: append, insert, removeAt,
// clear, assignment, the owner's writeJSON(obj, true), and any non-const
// operation (replace, operator[], begin, end) on a list that shares its
// entries with a copy. As with Qt's own implicitly shared containers, a
// list (or a group that holds it) must not be copied while a reference,
// pointer or iterator that edits one of its entries is in use: the copy
// shares that entry, and an edit through it changes the copy too. Take the
// reference after the copy; the non-const access makes the list its own.
template <class T, unsigned int N>
class SafeArray
{
public:
    using iterator = typename QVector<T>::iterator;
    using const_iterator = typename QVector<T>::const_iterator;

    SafeArray() = default;
    SafeArray(const SafeArray &) = default;
    SafeArray &operator=(const SafeArray &) = default;
    ~SafeArray() = default;

    void append(const T &item);
    void insert(int i, const T &item);
    void replace(int i, const T &item);
    void removeAt(int i);
    template <unsigned int M>
    bool equal(const SafeArray<T, M> &other) const;
    bool operator==(const SafeArray &other) const { return equal(other); }
    bool operator!=(const SafeArray &other) const { return !equal(other); }
    bool isEmpty() const { return m_items.isEmpty(); }
    void clear() { m_items.clear(); }

    const QVector<T> &items() const { return m_items; }
    int size() const { return m_items.size(); }
    const T &at(int i) const { return m_items.at(i); }
    const T &operator[](int i) const { return m_items.at(i); }
    T &operator[](int i) { return m_items[i]; }
    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.cbegin(); }
    const_iterator end() const { return m_items.cend(); }
    const_iterator cbegin() const { return m_items.cbegin(); }
    const_iterator cend() const { return m_items.cend(); }
    unsigned int maxSize() const { return N; }

private:
    friend struct Detail::ListAccess;
    static QByteArray function(const QByteArray &operation);
    static void warn(const char *text, const char *operation, int code);
    static void warnLimit();
    bool indexRefused(int i, int last, const char *operation) const;

    // mutable only for the owners' writeJSON(withEmpty = true), which adds a
    // default element to an empty list of a const owner (see ListAccess).
    mutable QVector<T> m_items;
};

template <class T, unsigned int N>
QByteArray SafeArray<T, N>::function(const QByteArray &operation)
{
    return "Formkern::SafeArray<class " + Detail::qualifiedTypeName<T>() + ',' + QByteArray::number(N)
        + ">::" + operation;
}

template <class T, unsigned int N>
void SafeArray<T, N>::warn(const char *text, const char *operation, int code)
{
    QMessageLogger().warning() << QString::fromUtf8(text) << function(operation).constData() << code;
}

// The one warning of the limit, append's word for word, whichever operation
// meets the limit: hosts know the limit by this text.
template <class T, unsigned int N>
void SafeArray<T, N>::warnLimit()
{
    warn("Arraygrenze überschritten! Neues Item wird nicht angehaengt.", "append", 138);
}

// The indices of insert (last = size()), replace and removeAt (last =
// size() - 1) are QVector's; one outside them is refused with a warning
// that names the operation and the index, where QVector asserts.
template <class T, unsigned int N>
bool SafeArray<T, N>::indexRefused(int i, int last, const char *operation) const
{
    if (i >= 0 && i <= last)
        return false;
    const QByteArray call = function(operation) + '(' + QByteArray::number(i) + ')';
    QMessageLogger().warning() << QString::fromUtf8("Index außerhalb des Arrays! Das Array bleibt unverändert.")
                               << call.constData();
    return true;
}

template <class T, unsigned int N>
void SafeArray<T, N>::append(const T &item)
{
    if (m_items.size() >= int(N)) {
        warnLimit();
        return;
    }
    m_items.append(item);
}

template <class T, unsigned int N>
void SafeArray<T, N>::insert(int i, const T &item)
{
    if (indexRefused(i, m_items.size(), "insert"))
        return;
    if (m_items.size() >= int(N)) {
        warnLimit();
        return;
    }
    m_items.insert(i, item);
}

template <class T, unsigned int N>
void SafeArray<T, N>::replace(int i, const T &item)
{
    if (!indexRefused(i, m_items.size() - 1, "replace"))
        m_items.replace(i, item);
}

template <class T, unsigned int N>
void SafeArray<T, N>::removeAt(int i)
{
    if (!indexRefused(i, m_items.size() - 1, "removeAt"))
        m_items.removeAt(i);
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
