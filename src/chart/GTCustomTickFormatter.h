#pragma once
// The point at which an application supplies tick label texts; a GTAxis of
// tick type 99 asks its formatter for the label of each tick value.

#include <QString>

namespace ridod {

class GTCustomTickFormatter {
public:
    virtual ~GTCustomTickFormatter() = default;
    virtual QString format(double value) = 0;
};

}  // namespace ridod
