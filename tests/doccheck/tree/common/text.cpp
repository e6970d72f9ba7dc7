#include <exml/text.h>

using namespace Formkern::EXML;

/*!
    \class Formkern::EXML::Text
    A text of up to 10 characters.
*/
FORMKERN_TEXT_LEAF(Text)

const unsigned int Text::m_maxLength;
