#pragma once
// How near the harmful actors now in flight will pass the ball if it stayed where it is: a measure
// for the searches that must dodge, since a beam that only counts health notices a falling rock or
// a bullet only when it is too late to get out of its way.
struct Player;

// The actors' courses are followed for `horizonFrames` frames (gravity included); every one that
// comes within `margin` pixels of touching the ball adds up to 1, more the nearer and the sooner it
// passes. Actors that do no harm (sweets, goals, the bosses' bodies) are left out.
double Threat(const Player& ball, int horizonFrames, double margin);
