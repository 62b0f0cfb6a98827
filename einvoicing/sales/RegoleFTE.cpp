/*
 * Derives the codes, added lines and amounts of an electronic invoice from values alone. The
 * amount functions work on one shared list of VAT summary rows and change it in place, so their
 * order counts: discount and charge lines first move the bases, then the taxes are computed from
 * the final bases, then the total is summed. A line added after the taxes would leave them out of
 * step with its base.
 */
#include "einvoicing/sales/RegoleFTE.h"

#include "framework/util/Testo.h"

#include <cmath>

namespace warf::fte {

TFTE_TipoDocumento TipoDocumentoFattura(const QString& fatturaNotaCredito)
{
    // Only "N" leads to the credit note: the text "TD04" itself falls to TD01 further down.
    if (fatturaNotaCredito == QLatin1String("N")) return TFTE_TipoDocumento::TD04;
    // The reader's table knows every code but the simplified ones.
    static const QStringList semplificate = {QStringLiteral("TD07"), QStringLiteral("TD08"), QStringLiteral("TD09")};
    // The position in the list is added to TD07, so "TD08" at index 1 gives TD07 + 1. The list
    // order and the enum order of these three must stay the same.
    if (semplificate.contains(fatturaNotaCredito))
        return TFTE_TipoDocumento(int(TFTE_TipoDocumento::TD07) + int(semplificate.indexOf(fatturaNotaCredito)));
    const TFTE_TipoDocumento t = TipoDocumentoDaTesto(fatturaNotaCredito);
    if (t == TFTE_TipoDocumento::Nessuno || t == TFTE_TipoDocumento::TD01 || t == TFTE_TipoDocumento::TD04)
        return TFTE_TipoDocumento::TD01;
    return t;
}

QString NazioneSoggetto(const SoggettoArchivio& s)
{
    if (s.CodicePaese != QLatin1String("ES")) return s.CodicePaese;
    if (!s.PI.isEmpty()) return QStringLiteral("IT");
    // An empty foreign identifier does not begin with "IT" and so gives "ES". "IT123" with the
    // country name "ITALIA" gives "IT".
    if (s.PIEstera.left(2).toUpper() != QLatin1String("IT") || s.Nazione.toUpper().contains(QLatin1String("SPAGNA")))
        return QStringLiteral("ES");
    return QStringLiteral("IT");
}

void CapEstero(const QString& nazione, QString& cap, QString& indirizzo)
{
    if (nazione == QLatin1String("IT")) return;
    // "75001" stays as it is, while "SW1A" with "High St 5" becomes "00000" and "SW1A High St 5".
    // A second call changes nothing, since "00000" passes this test.
    if (cap.size() == 5 && SoloCifre(cap)) return;
    if (!cap.isEmpty()) indirizzo = cap + QLatin1Char(' ') + indirizzo;
    cap = QStringLiteral("00000");
}

int RigaSpese(const QList<TFTE_RiepilogoIVA>& riepiloghi, bool aliquotaPiuAlta)
{
    // The caller must check for -1 before using the result as an index.
    if (riepiloghi.isEmpty()) return -1;
    if (!aliquotaPiuAlta) return 0;
    int migliore = 0;
    for (int i = 1; i < riepiloghi.size(); ++i)
        if (riepiloghi[i].AliquotaIVA > riepiloghi[migliore].AliquotaIVA) migliore = i;
    return migliore;
}

TFTE_Riga RigaImporto(const QString& descrizione, double importo, TFTE_RiepilogoIVA& riepilogo)
{
    TFTE_Riga r;
    r.Descrizione = descrizione;
    r.Quantita = 1;
    r.PrezzoUnitario = r.PrezzoTotale = importo;
    r.AliquotaIVA = riepilogo.AliquotaIVA;
    r.Natura = riepilogo.Natura;
    // Only the base is updated here; Imposta keeps its old value until CalcolaImposte runs.
    riepilogo.ImponibileImporto = Arrotonda(2, static_cast<long double>(riepilogo.ImponibileImporto) + importo);
    return r;
}

QList<TFTE_Riga> RigheScontoInFattura(double percentuale, const QString& dicitura,
                                      QList<TFTE_RiepilogoIVA>& riepiloghi)
{
    QList<TFTE_Riga> righe;
    // A zero or negative percentage adds no line and leaves the bases untouched.
    if (percentuale <= 0) return righe;
    const QString perc = FormattaNumeroFormato(QStringLiteral("##0.00"), percentuale);
    QString descrizione = dicitura;
    if (descrizione.isEmpty()) descrizione = QStringLiteral("SCONTO INCONDIZIONATO ") + perc + QStringLiteral(" PERCENTO");
    else descrizione.replace(QStringLiteral("<PERCSCONTO>"), perc);
    for (TFTE_RiepilogoIVA& r : riepiloghi) {
        // Each row is rounded by itself, so the lines may differ by a cent from a discount on the
        // sum: two bases of 33.33 at 10 percent give 3.33 each, 6.66 together, where 66.66 would
        // give 6.67.
        const double sconto = -Arrotonda(2, static_cast<long double>(r.ImponibileImporto) * percentuale / 100.0L);
        righe.append(RigaImporto(descrizione, sconto, r));
    }
    return righe;
}

QString DescrizioneEnasarco(double percentuale, double importo)
{
    return QStringLiteral("TC07 - ENASARCO (") + FormattaNumeroFormato(QStringLiteral("###,##0.00"), percentuale) +
           QStringLiteral(" %) pari ad un importo di euro ") +
           FormattaNumeroFormato(QStringLiteral("###,##0.00"), importo);
}

void CalcolaImposte(QList<TFTE_RiepilogoIVA>& riepiloghi)
{
    // The tax is overwritten, not accumulated, so this can run again after a base changes. A base
    // of 180.00 at 22 gives 39.60.
    for (TFTE_RiepilogoIVA& r : riepiloghi)
        r.Imposta = Arrotonda(2, static_cast<long double>(r.ImponibileImporto) * r.AliquotaIVA / 100.0L);
}

double TotaleRiepiloghi(const QList<TFTE_RiepilogoIVA>& riepiloghi, double arrotondamento)
{
    // The rounding may be negative: 180.00 + 39.60 with -0.10 gives 219.50.
    long double t = arrotondamento;
    for (const TFTE_RiepilogoIVA& r : riepiloghi) t += static_cast<long double>(r.ImponibileImporto) + r.Imposta;
    return Arrotonda(2, t);
}

bool TotaleScadenzeCoincide(const QList<double>& rate, double totale)
{
    long double somma = 0;
    for (double r : rate) somma += r;
    // The tolerance absorbs binary residue but not a cent: three instalments of 33.33 do not match
    // 100.00. An empty list matches only a total of practically zero.
    return std::fabs(static_cast<double>(somma - totale)) < 0.005;
}

} // namespace warf::fte
