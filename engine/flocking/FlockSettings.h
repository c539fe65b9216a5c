#pragma once

namespace shoal::engine {

// Steering of one swim area's school. Forces are accelerations (units per second squared).
struct FlockSettings {
    float neighbourRadius = 2.0f;   // agents closer than this align with and gather to each other
    float separationRadius = 0.8f;  // agents closer than this push apart
    float separationWeight = 2.0f;
    float alignmentWeight = 1.0f;
    float cohesionWeight = 0.6f;
    float boundsWeight = 4.0f;
    float boundsMargin = 1.0f;  // the bounds force starts this far inside the walls
    float minSpeed = 0.8f;
    float maxSpeed = 2.5f;
    float maxForce = 4.0f;
};

// How an area finds each agent's neighbours: a uniform grid (linear in the number of agents) or
// every pair (quadratic; kept as the reference and for the benchmark).
enum class NeighbourSearch { Grid, AllPairs };

}  // namespace shoal::engine
