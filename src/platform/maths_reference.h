#pragma once
// The slow double-double evaluation behind Sin, Cos and Atan2 alone, without their fast paths: the
// maths test checks that both give the same bits.

double ReferenceSin(double x);
double ReferenceCos(double x);
double ReferenceAtan2(double y, double x);
