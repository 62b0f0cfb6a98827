#pragma once
// Kits on a test archive and the kit explosion dialog answered as the user
// answers it, for the note's and the order's row tests.
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "documents/core/distinte/RipDistForm.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"

namespace testing_support {

// What to answer: the mode button (0: "Annulla"), the quantity and the
// discounts to type, the components to untick; and what the dialog showed.
struct RispostaDistinta {
    int modo = 0;
    QString quantita;
    QStringList sconti;
    QStringList togli;
    QString quantitaVista;
    QStringList scontiVisti;
    int volte = 0;
};

// Answers the explosion dialog `f` with `r` (a ModalDriver's handler).
inline void RispondiDistinta(plat::Form& f, RispostaDistinta& r)
{
    auto* d = dynamic_cast<warf::TRipDistForm*>(&f);
    ASSERT_NE(d, nullptr) << f.windowTitle().toStdString();
    ++r.volte;
    r.quantitaVista = d->EditQuantita->text();
    r.scontiVisti = QStringList{d->EditSconto1->text(), d->EditSconto2->text(), d->EditSconto3->text()};
    if (!r.quantita.isEmpty()) d->EditQuantita->setText(r.quantita);
    QLineEdit* sconti[3] = {d->EditSconto1, d->EditSconto2, d->EditSconto3};
    for (int i = 0; i < r.sconti.size() && i < 3; ++i) sconti[i]->setText(r.sconti[i]);
    for (plat::MemTable& m = d->MemTabDist; const QString& c : r.togli)
        for (m.first(); !m.eof(); m.next())
            if (m.fieldByName(QStringLiteral("CodiceComponente")).asString() == c) {
                m.edit();
                m.fieldByName(QStringLiteral("Sel")).setValue(QStringLiteral("0"));
                m.post();
            }
    if (r.modo == 0)
        d->ButtonChiudi->click();
    else
        d->PulsanteModo(r.modo)->click();
}

// The insert of an article of the register with its unit, VAT code, sale
// price, type and note.
inline QString SqlArticoloKit(const char* codice, const char* descrizione, const char* udm, int iva, double prezzo,
                              const char* tipo = "", const QString& note = QString())
{
    return QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA, TIPOARTICOLO, NOTE) "
                          "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', '%2', '%3', %4, %5, '%6', '%7')")
        .arg(QString::fromUtf8(codice), QString::fromUtf8(descrizione), QString::fromUtf8(udm))
        .arg(iva)
        .arg(prezzo)
        .arg(QString::fromUtf8(tipo), note);
}

// The insert of a bill row of the kit (`est` null: a bill stored without
// extension; "0": every extension), its description "Descr " + component.
inline QString SqlDistinta(const char* kit, const char* est, int nriga, const QString& componente, double quantita,
                           double prezzo, bool noStampa = false)
{
    return QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                          "QUANTITACOMPONENTE, DESCRIZIONECOMPONENTE, PREZZO, NOSTAMPAFT) VALUES "
                          "('%1', %2, %3, '%4', %5, 'Descr %4', %6, %7)")
        .arg(QString::fromUtf8(kit), est ? QStringLiteral("'%1'").arg(QString::fromUtf8(est)) : QStringLiteral("NULL"))
        .arg(nriga)
        .arg(componente)
        .arg(quantita)
        .arg(prezzo)
        .arg(noStampa ? 1 : 0);
}

} // namespace testing_support
