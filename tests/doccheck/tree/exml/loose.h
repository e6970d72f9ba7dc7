#pragma once

namespace Formkern {
namespace EXML {

// Not checked: its missing documentation is not reported, the broken
// reference of its source is.
class Loose
{
public:
    void undocumented();
};

} // namespace EXML
} // namespace Formkern
