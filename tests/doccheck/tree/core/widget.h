#pragma once

// What scripts/doc-check.sh --self-test must find: each declaration below
// that tests/doccheck/expected names, and nothing else.

#define WIDGET_DOCUMENTED 1
#define WIDGET_UNDOCUMENTED 2

namespace Formkern {

namespace Detail {
// Never reported: it does not belong to the API.
inline int hidden() { return 0; }
} // namespace Detail

class Widget
{
public:
    Widget();
    int documented() const;
    int undocumented() const;
    enum class Colour { Red, Green, Blue };
    static const int Size = 3;

private:
    int m_value = 0;
};

class Gadget
{
public:
    void run();
};

int documentedFunction();
int undocumentedFunction();
// Defined in the source, where Doxygen reports it; reported here.
int definedUndocumented();

} // namespace Formkern

namespace Formkern {
namespace Extra {
int extra();
} // namespace Extra
} // namespace Formkern
