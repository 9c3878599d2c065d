#include "game/text/BitwiseFlag.h"

#include <cstdint>
#include <stdexcept>

void BitwiseFlag::checkIndex(int index) {
    if (index < 0 || index >= kCount) throw std::out_of_range(std::to_string(index) + "is out of range");
}

bool BitwiseFlag::operator[](int index) const {
    checkIndex(index);
    return flags[static_cast<std::size_t>(index)];
}

bool& BitwiseFlag::operator[](int index) {
    checkIndex(index);
    return flags[static_cast<std::size_t>(index)];
}

int BitwiseFlag::ToInt() const {
    int value = 0;
    for (int i = 0; i < kCount; ++i) {
        if (flags[static_cast<std::size_t>(i)]) value += PowTwo(i);
    }
    return value;
}

BitwiseFlag BitwiseFlag::FromInt(int value) {
    BitwiseFlag f;
    for (int i = 0; i < kCount; ++i) {
        // Truncating remainder: for a negative value it is 0 or -1, never 1.
        f.flags[static_cast<std::size_t>(i)] = (value >> i) % 2 == 1;
    }
    return f;
}

int BitwiseFlag::PowTwo(int p) {
    if (p <= 0) return 1;
    // Doubling p times in 32 bits: 2^31 wraps to the most negative int and
    // anything past it to 0, without the undefined shift of a signed int.
    if (p >= 32) return 0;
    return static_cast<int>(static_cast<uint32_t>(1) << p);
}

std::string BitwiseFlag::ToString() const {
    std::string s;
    s.reserve(kCount + 12);
    for (int i = kCount - 1; i >= 0; --i) s.push_back(flags[static_cast<std::size_t>(i)] ? '1' : '0');
    s += "=";
    s += std::to_string(ToInt());
    return s;
}

void BitwiseFlag::Message(const std::string& message) { throw std::runtime_error(message); }
