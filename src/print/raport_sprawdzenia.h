#pragma once
// The findings of the survey check as a document of the print engine: a heading, then every
// group (section page or list) with its count and its findings, one paragraph each.

#include <QString>
#include <QVector>

namespace velmira {

class TRichEditPR3;
struct UwagaSprawdzenia;

void BudujRaportSprawdzenia(TRichEditPR3& kontrolka, const QVector<UwagaSprawdzenia>& uwagi, int rok,
                            const QString& czcionka);

}  // namespace velmira
