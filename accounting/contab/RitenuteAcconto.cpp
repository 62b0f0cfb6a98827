/*
 * Works out the withholding tax and the ENASARCO contribution of a supplier invoice held in a
 * TFattRa, and keeps those records in FATTRA. CalcolaFattRa is the full computation: the tax
 * amounts first, then the contribution, limited by what the supplier has already accrued in the
 * year and by the ceiling. It changes only the record in memory; storing it takes a separate call
 * to ScriviFattRa. The queries run on a transaction of their own, while the two writing methods
 * use the caller's and commit it retaining, so whatever the caller had pending there becomes
 * durable too.
 */
#include "accounting/contab/RitenuteAcconto.h"

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/TipiContab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

double round2(double valore) { return ArrotondaMetaPari(2, valore); }

void avviso(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK); }

// The rule of every stored amount the computation derives: a stored 0
// takes the computed value; a stored value that differs takes it too, after
// the user agrees when `chiedi` is set.
void prendiCalcolato(double& memorizzato, double calcolato, bool chiedi, const QString& domanda)
{
    // An exact 0 counts as "not yet computed" and is filled without a question, even when `chiedi`
    // is set.
    if (memorizzato == 0) {
        memorizzato = calcolato;
        return;
    }
    if (!DiversoContabile(memorizzato, calcolato)) return;
    // Without `chiedi` the stored value is replaced silently. A refusal keeps it, and the amounts
    // derived afterwards follow the kept value.
    if (!chiedi || plat::messageDlg(domanda, plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes)
        memorizzato = calcolato;
}

// Turns an invalid date into an SQL NULL, both for stored columns and for query limits.
QVariant dataONull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

} // namespace

// Tests both directions, so two amounts differ only when MaggioreContabile ranks one above the
// other.
bool DiversoContabile(double a, double b) { return MaggioreContabile(a, b) || MaggioreContabile(b, a); }

void CompletaImportiRitenuta(TFattRa& f, bool chiedi)
{
    f.TotaleFattura = f.Compensi + f.Iva + f.Rimborsi;
    // A percentage of 0 gives a taxable base of 0, not the whole fee. With Compensi 1000,
    // AltreSommeNonSogg 100 and PercDaAssARitenuta 50 the base is 450; a PercRitenuta of 20 then
    // gives a tax of 90.
    f.ImponibileIrpef =
        f.PercDaAssARitenuta != 0 ? round2((f.Compensi - f.AltreSommeNonSogg) / 100 * f.PercDaAssARitenuta) : 0;
    prendiCalcolato(f.ImportoRitenuta, round2(f.ImponibileIrpef / 100 * f.PercRitenuta), chiedi,
                    QStringLiteral("Attenzione: l'importo della ritenuta calcolato è diverso dal valore memorizzato. "
                                   "Ricalcolo l'importo memorizzato?"));
    // Must follow the choice on ImportoRitenuta, since the net comes from the amount actually
    // kept. With a fee of 1000, tax 90, Iva 220 and Rimborsi 30, the net is 910 and the amount to
    // pay 1160.
    f.CompensoNetto = f.Compensi - f.ImportoRitenuta;
    f.ImportoDaPagare = f.CompensoNetto + f.Iva + f.Rimborsi;
    f.DataScadenzaVers = TRitenuteAcconto::DataScadenzaVersamento(f.DataPagamento);
    // A due date already present is kept even if the invoice date has changed; only a missing one
    // is derived. A percentage of 0 clears it.
    if (f.PercEnasarco == 0)
        f.ScadenzaEnasarco = QDate();
    else if (!f.ScadenzaEnasarco.isValid())
        f.ScadenzaEnasarco = TRitenuteAcconto::ScadenzaEnasarco(f.DataFattura);
}

void ApplicaContributoEnasarco(TFattRa& f, bool chiedi, double maturato, const std::optional<double>& massimale)
{
    double contributo = round2(f.Compensi / 100 * f.PercEnasarco);
    // No ceiling at all is different from a ceiling of 0: the amount is zeroed here, with a
    // warning only if there was one, and PercEnasarco stays as it is.
    if (!massimale) {
        if (f.ImportoEnasarco != 0) {
            avviso(QStringLiteral("Attenzione: impossibile determinare massimale ENASARCO. Verrà impostato importo "
                                  "ENASARCO a zero"));
            f.ImportoEnasarco = 0;
        }
        return;
    }
    // Only the part still below the ceiling is due. With a ceiling of 1000, 900 accrued and a
    // contribution of 150, 100 remains; with 1100 accrued the remainder would be -100 and becomes
    // 0. This warning does not depend on `chiedi`.
    if (MaggioreContabile(maturato + contributo, *massimale)) {
        avviso(QStringLiteral("Attenzione: massimale ENASARCO superato. Verrà impostato un importo ENASARCO pari alla "
                              "parte restante"));
        contributo = *massimale - maturato;
        if (contributo < 0) contributo = 0;
    }
    prendiCalcolato(f.ImportoEnasarco, contributo, chiedi,
                    QStringLiteral("Attenzione: l'importo ENASARCO calcolato è diverso dal valore memorizzato. "
                                   "Ricalcolo l'importo memorizzato?"));
    if (f.ImportoEnasarco == 0) f.PercEnasarco = 0;
}

TRitenuteAcconto::TRitenuteAcconto(TDataModuleContabF** moduloContabile, QObject* owner)
    : QObject(owner), modulo_(moduloContabile)
{
}

QDate TRitenuteAcconto::DataScadenzaVersamento(const QDate& dataPagamento)
{
    if (!dataPagamento.isValid()) return QDate();
    // addMonths shortens the day when needed, so 31 January leads to February and not to March. A
    // payment of 10 December 2023 falls due on 16 January 2024.
    const QDate mese = dataPagamento.addMonths(1);
    return QDate(mese.year(), mese.month(), 16);
}

QDate TRitenuteAcconto::ScadenzaEnasarco(const QDate& dataFattura)
{
    if (!dataFattura.isValid()) return QDate();
    const int anno = dataFattura.year();
    // Integer division gives the quarter from 0 to 3: May is (5 - 1) / 3 = 1, hence 20 August. The
    // last quarter falls due in February of the following year.
    switch ((dataFattura.month() - 1) / 3) {
    case 0: return QDate(anno, 5, 20);
    case 1: return QDate(anno, 8, 20);
    case 2: return QDate(anno, 11, 20);
    default: return QDate(anno + 1, 2, 20);
    }
}

// Sums the contributions of the supplier that fall due in `anno`. `escluso` is the record being
// computed, left out so that its own stored amount is not counted against the ceiling.
double TRitenuteAcconto::EnasarcoMaturato(const QString& fornitore, qint32 escluso, int anno)
{
    plat::Database* db = &modulo().Contesto()->IBDatabase1;
    TransazioneLettura tr(db);
    plat::Statement s(db, tr.get());
    // Rows without a due date are fetched from the start of the previous year, because an invoice
    // of its last quarter falls due in `anno`.
    s.setSql(QStringLiteral(
        "SELECT DATAFATTURA, SCADENZAENASARCO, IMPORTOENASARCO FROM FATTRA "
        "WHERE FORNITORE = :FORNITORE AND ID <> :ID AND (SCADENZAENASARCO BETWEEN :INIZIOANNO AND :FINEANNO "
        "OR (SCADENZAENASARCO IS NULL AND DATAFATTURA BETWEEN :INIZIOANNOPRECEDENTE AND :FINEANNO)) "
        "ORDER BY DATAFATTURA"));
    s.setParam(QStringLiteral("FORNITORE"), fornitore);
    s.setParam(QStringLiteral("ID"), escluso);
    s.setParam(QStringLiteral("INIZIOANNO"), dataONull(QDate(anno, 1, 1)));
    s.setParam(QStringLiteral("FINEANNO"), dataONull(QDate(anno, 12, 31)));
    s.setParam(QStringLiteral("INIZIOANNOPRECEDENTE"), dataONull(QDate(anno - 1, 1, 1)));
    s.execQuery();
    double maturato = 0;
    for (; !s.eof(); s.next()) {
        const double importo = s.field(2).isNull() ? 0 : s.field(2).asFloat();
        // Rows with a stored due date were already selected by year; the others are decided here.
        // For 2024, an undated row invoiced on 10 November 2023 counts (20 February 2024), one of
        // 10 November 2024 does not.
        if (!s.field(1).isNull() || ScadenzaEnasarco(s.field(0).asDate()).year() == anno) maturato += importo;
    }
    s.close();
    return maturato;
}

std::optional<double> TRitenuteAcconto::MassimaleEnasarco(const QString& fornitore)
{
    plat::Database* db = &modulo().Contesto()->IBDatabase1;
    TransazioneLettura tr(db);
    plat::Statement s(db, tr.get());
    s.setSql(QStringLiteral("SELECT B.CODICE, B.MAXIMPENASARCO FROM FORNRA A "
                            "LEFT JOIN CAURITA B ON A.CAUSALERITENUTA = B.CODICE WHERE A.CODICE = :FORNITORE"));
    s.setParam(QStringLiteral("FORNITORE"), fornitore);
    s.execQuery();
    std::optional<double> massimale;
    // Empty when the supplier is not found or has no matching CAURITA row. A row whose maximum is
    // NULL gives 0 instead, which leaves no room for any contribution.
    if (!s.eof() && !s.field(0).isNull()) massimale = s.field(1).isNull() ? 0.0 : s.field(1).asFloat();
    s.close();
    return massimale;
}

void TRitenuteAcconto::CalcolaFattRa(TFattRa& f, bool chiedi)
{
    CompletaImportiRitenuta(f, chiedi);
    const int anno = f.DataFattura.isValid() ? f.DataFattura.year() : 0;
    const double maturato = EnasarcoMaturato(f.Fornitore, f.Id, anno);
    // Both queries have finished before the contribution step can open a dialog, so no statement
    // stays open while the user answers.
    ApplicaContributoEnasarco(f, chiedi, maturato, MassimaleEnasarco(f.Fornitore));
}

void TRitenuteAcconto::ScriviFattRa(TFattRa& f, plat::Transaction& transazione)
{
    try {
        // The new key is written into the record before the insert and stays there after a
        // failure, so a second attempt uses the same ID.
        if (f.Id == 0) f.Id = modulo().Contesto()->ValoreGeneratore(QStringLiteral("IDFATTRACOUNTER")).toInt();
        plat::Database* db = transazione.database() ? transazione.database() : &modulo().Contesto()->IBDatabase1;
        plat::Statement s(db, &transazione);
        // Matching on ID lets one statement serve new and existing records. A column added here
        // needs its parameter in VALUES and its entry in `valori` as well.
        s.setSql(QStringLiteral(
            "UPDATE OR INSERT INTO FATTRA(ID, DATAFATTURA, NUMEROFATTURA, FORNITORE, RATA, COMPENSI, IVA, RIMBORSI, "
            "TOTALEFATTURA, ALTRESOMMENONSOGG, PERCDAASSARITENUTA, IMPONIBILEIRPEF, PERCRITENUTA, IMPORTORITENUTA, "
            "COMPENSONETTO, IMPORTODAPAGARE, DATAPAGAMENTO, DATASCADENZAVERS, PERCENSARCO, IMPORTOENASARCO, "
            "SCADENZAENASARCO, GIRORITENUTA) VALUES (:ID, :DATAFATTURA, :NUMEROFATTURA, :FORNITORE, :RATA, "
            ":COMPENSI, :IVA, :RIMBORSI, :TOTALEFATTURA, :ALTRESOMMENONSOGG, :PERCDAASSARITENUTA, :IMPONIBILEIRPEF, "
            ":PERCRITENUTA, :IMPORTORITENUTA, :COMPENSONETTO, :IMPORTODAPAGARE, :DATAPAGAMENTO, :DATASCADENZAVERS, "
            ":PERCENSARCO, :IMPORTOENASARCO, :SCADENZAENASARCO, :GIRORITENUTA) MATCHING (ID)"));
        // The names must equal the statement's parameters. Invalid dates and a GiroRitenuta of 0
        // are stored as NULL.
        const std::pair<const char*, QVariant> valori[] = {
            {"ID", f.Id},
            {"DATAFATTURA", dataONull(f.DataFattura)},
            {"NUMEROFATTURA", f.NumeroFattura},
            {"FORNITORE", f.Fornitore},
            {"RATA", f.Rata},
            {"COMPENSI", f.Compensi},
            {"IVA", f.Iva},
            {"RIMBORSI", f.Rimborsi},
            {"TOTALEFATTURA", f.TotaleFattura},
            {"ALTRESOMMENONSOGG", f.AltreSommeNonSogg},
            {"PERCDAASSARITENUTA", f.PercDaAssARitenuta},
            {"IMPONIBILEIRPEF", f.ImponibileIrpef},
            {"PERCRITENUTA", f.PercRitenuta},
            {"IMPORTORITENUTA", f.ImportoRitenuta},
            {"COMPENSONETTO", f.CompensoNetto},
            {"IMPORTODAPAGARE", f.ImportoDaPagare},
            {"DATAPAGAMENTO", dataONull(f.DataPagamento)},
            {"DATASCADENZAVERS", dataONull(f.DataScadenzaVers)},
            {"PERCENSARCO", f.PercEnasarco},
            {"IMPORTOENASARCO", f.ImportoEnasarco},
            {"SCADENZAENASARCO", dataONull(f.ScadenzaEnasarco)},
            {"GIRORITENUTA", f.GiroRitenuta != 0 ? QVariant(f.GiroRitenuta) : QVariant()},
        };
        for (const auto& [nome, valore] : valori) s.setParam(QLatin1String(nome), valore);
        s.execQuery();
        s.close();
        // Commits all the work pending on the caller's transaction. When a database error occurs
        // nothing is rolled back here; that is left to the caller, who receives ErroreContabilita.
        if (transazione.inTransaction()) transazione.commitRetaining();
    } catch (const plat::DbError& e) {
        throw ErroreContabilita(QStringLiteral("Inserimento/Salvataggio ritenuta d'acconto fallito:\r") + e.text());
    }
}

// An invalid `dataFattura` becomes NULL, which equals nothing in SQL, so the answer is then false.
bool TRitenuteAcconto::EsisteFattura(const QString& numeroFattura, const QString& fornitore, const QDate& dataFattura)
{
    plat::Database* db = &modulo().Contesto()->IBDatabase1;
    TransazioneLettura tr(db);
    plat::Statement s(db, tr.get());
    s.setSql(QStringLiteral("SELECT FIRST 1 ID FROM FATTRA WHERE DATAFATTURA = :DATAFATTURA "
                            "AND NUMEROFATTURA = :NUMEROFATTURA AND FORNITORE = :FORNITORE"));
    s.setParam(QStringLiteral("DATAFATTURA"), dataONull(dataFattura));
    s.setParam(QStringLiteral("NUMEROFATTURA"), numeroFattura);
    s.setParam(QStringLiteral("FORNITORE"), fornitore);
    s.execQuery();
    const bool esiste = !s.eof();
    s.close();
    return esiste;
}

// Updates only the payment date and the payment deadline derived from it, leaving the amounts
// alone. An invalid date clears both columns, and an ID that matches no row changes nothing and
// raises no error.
void TRitenuteAcconto::RegistraPagamento(const QString& id, plat::Transaction& transazione, const QDate& dataPagamento)
{
    try {
        plat::Database* db = transazione.database() ? transazione.database() : &modulo().Contesto()->IBDatabase1;
        plat::Statement s(db, &transazione);
        s.setSql(QStringLiteral("UPDATE FATTRA SET DATAPAGAMENTO = :DATAPAGAMENTO, "
                                "DATASCADENZAVERS = :DATASCADENZAVERS WHERE ID = :ID"));
        s.setParam(QStringLiteral("DATAPAGAMENTO"), dataONull(dataPagamento));
        s.setParam(QStringLiteral("DATASCADENZAVERS"), dataONull(DataScadenzaVersamento(dataPagamento)));
        s.setParam(QStringLiteral("ID"), id);
        s.execQuery();
        s.close();
        if (transazione.inTransaction()) transazione.commitRetaining();
    } catch (const plat::DbError& e) {
        throw ErroreContabilita(QStringLiteral("Aggiornamento record con ID ") + id + QStringLiteral("fallito\r") +
                                e.text());
    }
}

} // namespace warf
