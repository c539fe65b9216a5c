#pragma once

namespace shoal::game {

// Shape and motion of one lane. The ellipse's half-axes are _xLenght x _length along x and
// _yLenght x _length along z.
struct BoatEllipseSetting {
    float _length = 0.0f;
    float _yLenght = 0.0f;
    float _xLenght = 0.0f;
    // Radians per second.
    float _speed = 0.0f;
    float _speedRotateLerp = 0.0f;
    float _speedMoveLerp = 0.0f;
    // Boats on the lane when nothing is saved.
    int _startBoatCount = 0;
};

}  // namespace shoal::game
