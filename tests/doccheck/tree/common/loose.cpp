#include <exml/loose.h>

/*!
    \class Formkern::EXML::Loose
    See \ref missing_section.
*/
