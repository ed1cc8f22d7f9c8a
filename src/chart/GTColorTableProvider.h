#pragma once
// The point at which an application supplies the colours of column, bar and
// pie segments; a GTSeries holds at most one and asks it per segment index.

#include <QColor>

#include <cstdint>

namespace ridod {

class GTColorTableProvider {
public:
    virtual ~GTColorTableProvider() = default;
    virtual QColor getColor(std::int64_t index) = 0;
};

}  // namespace ridod
