#pragma once

#include <QColor>

#include <vector>

namespace help {

// The document's colour table, filled entry by entry as \red, \green, \blue and ';' arrive.
class ColorTable {
public:
    void clear();
    void setRed(int value);
    void setGreen(int value);
    void setBlue(int value);
    void endEntry();
    // An invalid colour for an entry without components or an index outside the table.
    QColor at(int index) const;

private:
    std::vector<QColor> entries_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool defined_ = false;
};

} // namespace help
