// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// libFuzzer target: any bytes as an ELSTER document. Reading must not crash
// or hang, and what the library writes of the form it read must read back
// completely into a form that writes the same bytes again. Its mutator
// builds, besides libFuzzer's own changes, what byte changes never reach:
// start tags of thousands of attributes or namespace declarations, elements
// nested around the form, and runs of thousands of elements.
#include "fuzzsupport.h"

#include <e34a/v2021/xmlreader.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

using namespace Formkern::EXML::E34A::V2021;
using namespace FuzzSupport;

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

namespace {

// How many of a thing to put in: a few, or many thousands.
size_t countNear(std::minstd_rand &random)
{
    static const size_t counts[] = {2, 63, 64, 65, 1000, 30000, 100000};
    return counts[random() % (sizeof counts / sizeof counts[0])];
}

// The offset just after the name of a start tag at or after `from`, or npos.
size_t afterTagName(const std::string &text, size_t from)
{
    for (size_t at = text.find('<', from); at != std::string::npos; at = text.find('<', at + 1)) {
        if (at + 1 >= text.size() || !std::isalpha(static_cast<unsigned char>(text[at + 1])))
            continue;
        size_t end = at + 1;
        while (end < text.size()
            && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' || text[end] == ':'
                || text[end] == '-'))
            ++end;
        return end;
    }
    return std::string::npos;
}

// `count` attributes of distinct names (`prefix` 0, 1, ...) in one start
// tag, as many as `room` bytes hold.
std::string attributes(const char *prefix, size_t count, size_t room)
{
    std::string list;
    for (size_t i = 0; i < count; ++i) {
        const std::string one = ' ' + std::string(prefix) + std::to_string(i) + "=\"u\"";
        if (list.size() + one.size() > room)
            break;
        list += one;
    }
    return list;
}

// The input changed so that it stays within `maxSize` bytes.
std::string mutated(std::string text, size_t maxSize, std::minstd_rand &random)
{
    const size_t room = maxSize > text.size() ? maxSize - text.size() : 0;
    // Half the time at the first tags, before any error that libFuzzer's
    // own changes may have put further on stops Qt's reader.
    const size_t from = text.empty() || random() % 2 == 0 ? 0 : random() % text.size();
    switch (random() % 4) {
    case 0: { // many attributes on one element
        const size_t at = afterTagName(text, from);
        if (at != std::string::npos)
            text.insert(at, attributes("a", countNear(random), room));
        break;
    }
    case 1: { // many namespace declarations on one element
        const size_t at = afterTagName(text, from);
        if (at != std::string::npos)
            text.insert(at, attributes("xmlns:p", countNear(random), room));
        break;
    }
    case 2: { // elements around the form, each declaring a namespace
        const size_t levels = std::min<size_t>(countNear(random), 200);
        std::string open;
        std::string close;
        for (size_t i = 0; i < levels; ++i) {
            open += "<e xmlns:q" + std::to_string(i) + "=\"u\">";
            close += "</e>";
        }
        const size_t start = text.find("<E34a");
        if (start != std::string::npos && open.size() + close.size() <= room) {
            const size_t end = text.find("</E34a>", start);
            text.insert(end == std::string::npos ? text.size() : end + 7, close);
            text.insert(start, open);
        }
        break;
    }
    default: { // a run of one element, many times over
        const size_t start = text.find('<', from);
        const size_t end = start == std::string::npos ? std::string::npos : text.find('>', start);
        if (end != std::string::npos) {
            const std::string element = text.substr(start, end + 1 - start);
            std::string run;
            for (size_t i = std::min(countNear(random), room / element.size()); i > 0; --i)
                run += element;
            text.insert(end + 1, run);
        }
        break;
    }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenceMessages();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand random(seed);
    if (random() % 8 != 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const std::string text = mutated(std::string(reinterpret_cast<const char *>(data), size), maxSize, random);
    if (text.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    E34a_CType first;
    readXML(input, first);

    // XML -> tree -> XML -> tree: the second and third stages agree.
    const QByteArray written = documentOf(first);
    E34a_CType second;
    const QVector<Finding> findings = readXML(written, second);
    for (const Finding &f : findings)
        require(f.isTakenOver(), "a written document reads back with a loss",
            f.pathText() + QStringLiteral(": ") + f.message() + QLatin1Char('\n') + QString::fromUtf8(written));
    require(documentOf(second) == written, "a written document does not read back to the same bytes",
        QString::fromUtf8(written));
    return 0;
}
