#pragma once

class QWidget;

// How far a control falls short of showing its text whole in its font: the factor by which
// its size must grow for the room it gives the text to hold it, across and down, whichever
// is more. 1 or less when the text fits; 1 for a control without text. Text a user types
// into a field scrolls, so only one line of it must fit the field's height.
double textShortfall(const QWidget& control);
