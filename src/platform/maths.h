#pragma once
// The game's own sine, cosine, arc tangent and hypotenuse. The C library's versions differ between
// systems in the last bit (and the native one picks another variant on processors with fused
// multiply-add), and the physics is chaotic enough that one such bit changes how a stage plays.
// These are correctly rounded: each is evaluated in double-double arithmetic from + - * / and sqrt
// alone and rounded once, so every build on every machine gets the same bits. Sin, Cos and Atan2
// first try a cheaper evaluation in doubles and keep it only where its error bound proves the same
// rounding.

double Sin(double x);
double Cos(double x);
double Atan2(double y, double x);
double Hypot(double x, double y);

// Sin(x) and Cos(x), the same bits, for about the cost of one of them.
struct SineCosine {
  double sine;
  double cosine;
};
SineCosine SinCos(double x);
