#pragma once
// A demo customer order of line ORDC1 written whole: the rows priced from
// the register, the header numbered after the line's highest number, with
// its barcode and total.
#include <QDate>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "demo/ScritturaDemo.h"

namespace warfdemo {

// A row of the order: an article row (its price from the register, none
// when `conPrezzo` is false) or, without a code, a description row.
struct RigaOrdineDemo {
    const char* codice = nullptr;
    const char* estensione = nullptr;
    double quantita = 0;
    bool conPrezzo = true;
    const char* descrizione = nullptr;   // the description row's text
};

// Writes the order of customer `cliente` with the reference `riferimento`
// (NUMEROORDINECLI, how a loader finds its order again) and answers its ID.
// Articles missing from the register are left out.
inline qint64 ScriviOrdineDemo(Scrittura& w, const QString& riferimento, const std::vector<RigaOrdineDemo>& righe,
                               const QString& cliente = QStringLiteral("C0001"))
{
    const qint64 id = w.generatore("IDORDCCOUNTER");
    const QStringList numeri =
        w.colonna(QStringLiteral("SELECT NDOCUMENTO FROM ORDC WHERE LINEA = 'ORDC1' AND NDOCUMENTO IS NOT NULL"), {});
    int massimo = 0;
    for (const QString& n : numeri) massimo = std::max(massimo, n.toInt());
    double totale = 0;
    int nriga = 0;
    for (const RigaOrdineDemo& r : righe) {
        if (!r.codice) {
            w.inserisci("RIGHEORDC", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                      {QStringLiteral("NRIGA"), ++nriga},
                                      {QStringLiteral("DESCRIZIONE"), QString::fromUtf8(r.descrizione)}});
            continue;
        }
        const std::optional<ArticoloDemo> a = LeggiArticoloDemo(w, r.codice, r.estensione);
        if (!a) continue;
        const double importo = r.conPrezzo ? std::round(r.quantita * a->prezzoVendita * 100.0) / 100.0 : 0;
        totale += importo;
        w.inserisci("RIGHEORDC", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                  {QStringLiteral("NRIGA"), ++nriga},
                                  {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.codice)},
                                  {QStringLiteral("ESTENSIONECODICE"),
                                   r.estensione ? QVariant(QString::fromLatin1(r.estensione)) : QVariant()},
                                  {QStringLiteral("DESCRIZIONE"), a->descrizione},
                                  {QStringLiteral("UDM"), a->udm},
                                  {QStringLiteral("QUANTITAINCIFRE"), r.quantita},
                                  {QStringLiteral("PREZZOUNITARIO"), r.conPrezzo ? QVariant(a->prezzoVendita) : QVariant()},
                                  {QStringLiteral("IMPORTO"), importo},
                                  {QStringLiteral("CODIVA"), a->codIva}});
    }
    w.inserisci("ORDC", {{QStringLiteral("ID"), id},
                         {QStringLiteral("LINEA"), QStringLiteral("ORDC1")},
                         {QStringLiteral("DATADOCUMENTO"), QDate::currentDate()},
                         {QStringLiteral("NDOCUMENTO"), QStringLiteral("%1").arg(massimo + 1, 4, 10, QLatin1Char('0'))},
                         {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("OCL")},
                         {QStringLiteral("CODICECLIENTE"), cliente},
                         {QStringLiteral("OPERATORE"), 1},
                         {QStringLiteral("FATTURATO"), 0},
                         {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                         {QStringLiteral("SCARICATO"), 0},
                         {QStringLiteral("NUMEROORDINECLI"), riferimento},
                         {QStringLiteral("SERDOC"), QStringLiteral("ORDC1%1").arg(id, 5, 10, QLatin1Char('0'))},
                         {QStringLiteral("TOTALEIMPONIBILE"), std::round(totale * 100.0) / 100.0}});
    return id;
}

} // namespace warfdemo
