#include <core/widget.h>

/*!
    \class Formkern::Widget
    A widget; see \ref nowhere.
*/

/*!
    Constructs a widget.
*/
Formkern::Widget::Widget() { }

/*!
    Returns 1.
*/
int Formkern::Widget::documented() const { return 1; }

int Formkern::Widget::undocumented() const { return 2; }

/*!
    \enum Formkern::Widget::Colour
    The colours: \c Red and \c Green.
*/

/*!
    \var Formkern::Widget::Size
    Three.
*/

/*!
    \def WIDGET_DOCUMENTED
    One.
*/

/*!
    \fn int Formkern::Widget::missing() const
    A member that is not declared.
*/

/*!
    Returns 4.
*/
int Formkern::documentedFunction() { return 4; }

int Formkern::definedUndocumented() { return 5; }
