#include "calc/verdict.h"

#include "calc/alternatives.h"
#include "model/number_format.h"

namespace {

// A result to two decimals and a reference as typed, without the sign blank.
Bytes figure(float value) { return trimLeft(numberText(roundTo2(value))); }
Bytes reference(float value) { return trimLeft(numberText(value)); }

}  // namespace

Verdict verdictOf(const ProjectRecord& r) {
    if (!hasReferences(r)) return Verdict::noReferences;
    const bool wait = meetsWaitRef(r), served = meetsServedRef(r);
    if (wait && served) return Verdict::meetsBoth;
    if (wait) return Verdict::meetsWaitOnly;
    if (served) return Verdict::meetsServedOnly;
    return Verdict::meetsNone;
}

Bytes verdictText(const ProjectRecord& r) {
    const Bytes wait = figure(r.waitTime), waitRef = reference(r.waitTimeRef);
    const Bytes served = figure(r.servedPercent), servedRef = reference(r.servedPercentRef);
    switch (verdictOf(r)) {
        case Verdict::meetsBoth: return "Cumple la espera y el % servido";
        case Verdict::meetsWaitOnly:
            return "Cumple la espera; el % servido (" + served + ") no llega al " + servedRef;
        case Verdict::meetsServedOnly:
            return "Cumple el % servido; la espera (" + wait + " s) pasa de " + waitRef + " s";
        case Verdict::meetsNone:
            return "No cumple: espera " + wait + " s (ref. " + waitRef + "), servido " + served +
                   " % (ref. " + servedRef + ")";
        case Verdict::noReferences: break;
    }
    return "Sin referencias: T.espera o %Pobl. 5' es 0; nada que comprobar";
}
