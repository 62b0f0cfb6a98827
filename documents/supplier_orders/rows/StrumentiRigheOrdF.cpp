/*
 * Carries out the row commands of a supplier order in two ways. Free text, gift, copy, next size
 * and usual products change the in-memory rows of the frame, and a change stays there, flagged in
 * Stato.RigheModificate, until memorizza stores it. The merge of rows and the second-unit
 * calculation work on the stored RIGHEORDF rows, so they first call memorizza, which also restarts
 * Transazione2, then write in the main transaction, commit, reload the rows with ricarica and take
 * the lock again with Riblocca. The free functions on the database commit nothing themselves; the
 * commands that call them commit or roll back.
 */
#include "documents/supplier_orders/rows/StrumentiRigheOrdF.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <cmath>
#include <exception>
#include <map>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/editor/FinestreDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/CopiaRiga.h"
#include "documents/core/rows/NumerataRiga.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "documents/core/rows/TestoLiberoRighe.h"
#include "documents/supplier_orders/editor/FinestreOrdF.h"
#include "documents/supplier_orders/rows/AssistenzaRigheOrdF.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBControls.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A number as the tags write it: a plain decimal with the comma.
QString numeroPiano(double v)
{
    // Fixed notation keeps an exponent out of the tag, and nine decimals are the limit: 12.5
    // becomes "12.500000000", then "12.5", then "12,5". A whole 3 loses its zeros and then its
    // point, giving "3".
    QString s = QString::number(v, 'f', 9);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    // A tiny negative value rounds to "-0.000000000" and is cut down to "-0".
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// A stored value read as text with "." as the decimal comma; 0 when unreadable.
double numeroDaTesto(const QString& s)
{
    // Text with a thousands separator is not readable: "1.234,5" turns into "1.234.5" and gives 0,
    // which LeggiRigheUdm2 treats like a missing value.
    bool ok = false;
    const double v = QString(s).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? v : 0;
}

const QString kSolaLettura = QStringLiteral("Testo in sola lettura");
const QString kNessunaRiga = QStringLiteral("Nessuna riga presente");

} // namespace

// ---------------------------------------------------------------- merge of rows

std::vector<TGruppoRigheOrdF> GruppiRaggruppabiliOrdF(plat::Database& db, plat::Transaction& tr, qint64 id)
{
    tr.startIfNeeded();
    plat::Query q(&db, &tr);
    // GROUP BY puts null extensions together, so rows without an extension merge too. Rows 2, 5
    // and 7 of one article at one price with quantities 3, 4 and 1 give one set with number 2 and
    // quantity 8. Rows without an article code, such as free text, stay out.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT MIN(NRIGA), CODICEARTICOLO, ESTENSIONECODICE, SUM(QUANTITAINCIFRE), "
                                     "PREZZOUNITARIO FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID AND "
                                     "CODICEARTICOLO IS NOT NULL AND CODICEARTICOLO <> '' "
                                     "GROUP BY CODICEARTICOLO, ESTENSIONECODICE, PREZZOUNITARIO "
                                     "HAVING COUNT(*) > 1 ORDER BY 1"),
                      {{QStringLiteral("ID"), id}});
    std::vector<TGruppoRigheOrdF> r;
    for (q.open(); !q.eof(); q.next()) {
        TGruppoRigheOrdF g;
        g.NRiga = int(q.field(0)->asInt64());
        g.Codice = q.field(1)->asString();
        g.Estensione = q.field(2)->value();
        // The sum is null when no row of the set has a quantity.
        g.Quantita = q.field(3)->isNull() ? 0 : q.field(3)->asFloat();
        g.Prezzo = q.field(4)->value();
        r.push_back(g);
    }
    q.close();
    return r;
}

// The sets must be those just read by GruppiRaggruppabiliOrdF for the same order in the same
// transaction: their totals are written as they stand, and their row numbers decide which rows are
// deleted. With no sets the rows are only numbered again.
void RaggruppaRigheOrdF(plat::Database& db, plat::Transaction& tr, qint64 id, const std::vector<TGruppoRigheOrdF>& gruppi)
{
    tr.startIfNeeded();
    // The kept row of each set, by its number.
    std::map<int, const TGruppoRigheOrdF*> tenute;
    // The map points into the caller's vector, which must stay unchanged during the call.
    for (const TGruppoRigheOrdF& g : gruppi) tenute.emplace(g.NRiga, &g);
    // Each row with the first row of its article, extension and price: a
    // row whose first is a kept one, other than it, goes; the others stay,
    // in their order. Read before any change, so that every row is written
    // once: deleted, or given its new number (a kept row its quantity and
    // amount too) by one update.
    std::vector<int> vanno, restano;
    {
        plat::Statement righe(&db, &tr);
        // The partition treats nulls as the GROUP BY of the sets does, so the first row found here
        // is the NRiga of its set. Rows without an article form partitions too, but their first
        // row is in no set, so they stay.
        ImpostaIstruzione(righe,
                          QStringLiteral("SELECT NRIGA, MIN(NRIGA) OVER (PARTITION BY CODICEARTICOLO, ESTENSIONECODICE, "
                                         "PREZZOUNITARIO) FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"),
                          {{QStringLiteral("ID"), id}});
        for (righe.execQuery(); !righe.eof(); righe.next()) {
            // Example: rows 1, 3 and 5 are the same article, 2 is another and 4 is free text. Row
            // 1 is kept, 3 and 5 go, and 1, 2 and 4 stay to become 1, 2 and 3.
            const int n = int(righe.field(0).asInt64()), prima = int(righe.field(1).asInt64());
            (prima != n && tenute.count(prima) ? vanno : restano).push_back(n);
        }
        righe.close();
    }
    // One statement for each kind of write, each prepared once.
    plat::Query q(&db, &tr), tenutaQ(&db, &tr), numeroQ(&db, &tr);
    // The deletions come before the numbering because a staying row may take the number of a
    // deleted one, as row 4 takes number 3 in the example above.
    for (int n : vanno) {
        ImpostaIstruzione(q, QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                          {{QStringLiteral("ID"), id}, {QStringLiteral("NRIGA"), n}});
        q.execSQL();
    }
    // Numbered again 1..n in their order: each new number is at most the
    // row's old one and the rows go up, so no two rows meet on a number.
    int nuovo = 0;
    for (int vecchio : restano) {
        ++nuovo;
        const auto tenuta = tenute.find(vecchio);
        // A kept row is written even when its number does not change, since its quantity and
        // amount do.
        if (tenuta != tenute.end()) {
            const double quantita = tenuta->second->Quantita;
            // The amount uses the new total through its own parameter, not the quantity column,
            // which still belongs to the row before the merge. Price 10, quantity 8 and discounts
            // 10 and 5 give 80 * 0.9 * 0.95 = 68.4. A null discount counts as 0 and a null price
            // makes the amount 0. The discounts are those of the kept row, as they are not part of
            // the grouping.
            ImpostaIstruzione(tenutaQ,
                              QStringLiteral("UPDATE RIGHEORDF SET NRIGA = :NUOVO, QUANTITAINCIFRE = :QTA, IMPORTO = "
                                             "CAST(COALESCE(CAST(PREZZOUNITARIO AS DOUBLE PRECISION) * CAST(CAST(:QTA2 AS DECIMAL(15,3)) AS DOUBLE PRECISION) "
                                             "* (1 - COALESCE(SCONTO, 0) / 100.0) * (1 - COALESCE(SCONTO2, 0) / 100.0) "
                                             "* (1 - COALESCE(SCONTO3, 0) / 100.0), 0) AS DECIMAL(15,3)) "
                                             "WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                              {{QStringLiteral("NUOVO"), nuovo},
                               {QStringLiteral("QTA"), quantita},
                               {QStringLiteral("QTA2"), quantita},
                               {QStringLiteral("ID"), id},
                               {QStringLiteral("NRIGA"), vecchio}});
            tenutaQ.execSQL();
        } else if (vecchio != nuovo) {
            ImpostaIstruzione(numeroQ, QStringLiteral("UPDATE RIGHEORDF SET NRIGA = :NUOVO WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                              {{QStringLiteral("NUOVO"), nuovo}, {QStringLiteral("ID"), id}, {QStringLiteral("NRIGA"), vecchio}});
            numeroQ.execSQL();
        }
    }
}

// ---------------------------------------------------------------- second unit

int LivelloUdm2(const QString& impostazione)
{
    // " 2 " gives 2 and "-1" gives -1, while an empty setting or "2,5" gives 10, the value that
    // QuantitaUdm2 and TestoQuantitaUdm2 both test for first.
    bool ok = false;
    const int l = impostazione.trimmed().toInt(&ok);
    return ok ? l : 10;
}

double QuantitaUdm2(double quantita, int livello)
{
    // This test must come before the next one, which would otherwise round level 10 to nine
    // decimals.
    if (livello == 10) return quantita;
    if (livello >= 1) return Arrotonda(std::min(livello, 9), quantita);
    double intero = std::floor(quantita);
    // The tolerance absorbs the noise of the multiplication: 12.0000005 stays 12, while 12.3 goes
    // up to 13.
    if (quantita - intero > 0.0000009) intero += 1;
    if (livello < 0) {
        const double passo = std::pow(10.0, -livello);
        // Level -1 has a step of 10: 13 holds one whole step, 10 differs from 13, so the result is
        // 20. At level -2 a quantity of 300 is exactly three steps and stays 300. The small
        // addition keeps a quotient just below a whole number from losing a step.
        const double multipli = std::floor(intero / passo + 1e-9);
        if (std::fabs(multipli * passo - intero) > 1e-9) intero = (multipli + 1) * passo;
    }
    return intero;
}

QString TestoQuantitaUdm2(double quantita, int livello)
{
    // At level 10 12.5 is written "12,5"; at level 2 it is "12,50", with the zero kept; at level
    // -1 a quantity of 20 is "20".
    if (livello == 10) return numeroPiano(quantita);
    const int decimali = livello > 0 ? livello : 0;
    return QString::number(quantita, 'f', decimali).replace(QLatin1Char('.'), QLatin1Char(','));
}

TCalcoloUdm2 LeggiRigheUdm2(plat::Database& db, plat::Transaction& tr, qint64 id, const TConfigUdm2& c)
{
    TCalcoloUdm2 r;
    // The names come from the settings: only plain names of ANAMAG's own
    // columns enter the statement.
    QString colonne[3];
    const QString* nomi[3] = {&c.Udm2, &c.Coefficiente, &c.Prezzo};
    for (int i = 0; i < 3; ++i) {
        const QString nome = nomi[i]->trimmed();
        // Returning here reports a wrong configuration, because that is the initial value of
        // Esito. Column names cannot be bound as parameters, so they are checked before being put
        // into the text of the statement.
        if (!isPlainIdentifier(nome)) return r;
        colonne[i] = checkedIdentifier(nome);
        if (!EsisteCampo(db, QStringLiteral("ANAMAG"), colonne[i], &tr)) return r;
    }
    tr.startIfNeeded();
    plat::Query q(&db, &tr);
    // IS NOT DISTINCT FROM lets a row without an extension find its article without an extension,
    // which a plain equals would drop. Rows whose article is not in ANAMAG are left out by the
    // join, and rows with a null quantity by the comparison with 0.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT R.NRIGA, R.NOTE, A.%1, A.%2, A.%3, R.QUANTITAINCIFRE FROM RIGHEORDF R "
                                     "JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND "
                                     "A.ESTENSIONE IS NOT DISTINCT FROM R.ESTENSIONECODICE "
                                     "WHERE R.CODICEDOCUMENTO = :ID AND R.CODICEARTICOLO IS NOT NULL AND "
                                     "R.CODICEARTICOLO <> '' AND R.QUANTITAINCIFRE > 0 ORDER BY R.NRIGA")
                          .arg(colonne[0], colonne[1], colonne[2]),
                      {{QStringLiteral("ID"), id}});
    for (q.open(); !q.eof(); q.next()) {
        TRigaUdm2 g;
        g.NRiga = int(q.field(0)->asInt64());
        g.Note = q.field(1)->isNull() ? QString() : q.field(1)->asString();
        g.Udm2 = q.field(2)->isNull() ? QString() : q.field(2)->asString().trimmed();
        // The columns are chosen by configuration, so coefficient and price are read as text and
        // may use a comma or a point. A null or unreadable value becomes 0 and the row gets no
        // tag.
        g.Coefficiente = q.field(3)->isNull() ? 0 : numeroDaTesto(q.field(3)->asString());
        g.Prezzo = q.field(4)->isNull() ? 0 : numeroDaTesto(q.field(4)->asString());
        g.Quantita = q.field(5)->asFloat();
        // This is the mark of a row already done. It must match the tag text built in ScriviUdm2,
        // otherwise a second run would add a second tag to the same notes.
        g.Calcolata = g.Note.contains(QLatin1String("PREZZOUNIT_UDM2"));
        r.Righe.push_back(g);
    }
    q.close();
    if (r.Righe.empty()) {
        r.Esito = TEsitoUdm2::NessunaRiga;
        return r;
    }
    // A row is useful when it has a unit and both a coefficient and a price above 0. One useful
    // row without a tag is enough for DaCalcolare; if all the useful rows have one, the result is
    // GiaCalcolato.
    bool utili = false, daFare = false;
    for (const TRigaUdm2& g : r.Righe)
        if (!g.Udm2.isEmpty() && g.Coefficiente > 0 && g.Prezzo > 0) {
            utili = true;
            if (!g.Calcolata) daFare = true;
        }
    r.Esito = !utili ? TEsitoUdm2::NessunArticolo : daFare ? TEsitoUdm2::DaCalcolare : TEsitoUdm2::GiaCalcolato;
    return r;
}

TScritturaUdm2 ScriviUdm2(plat::Database& db, plat::Transaction& tr, qint64 id, const TCalcoloUdm2& calcolo,
                          const TConfigUdm2& c)
{
    TScritturaUdm2 r;
    tr.startIfNeeded();
    plat::Query q(&db, &tr);
    // The notes are rewritten whole from the text read earlier, so the rows must come from a fresh
    // LeggiRigheUdm2: a change made to the notes in between would be overwritten.
    for (const TRigaUdm2& g : calcolo.Righe) {
        if (g.Calcolata) {
            ++r.GiaCalcolate;
            continue;
        }
        if (g.Coefficiente == 0 || g.Prezzo == 0 || g.Udm2.isEmpty()) continue;
        // Quantity 5 with coefficient 2.5 gives 12.5, which level 0 takes up to 13. With unit KG
        // and price 1.5 the tag is <UDM2=KG;QUDM2=13;PREZZOUNIT_UDM2=1,5>.
        const double quantita = QuantitaUdm2(g.Quantita * g.Coefficiente, c.Livello);
        const QString tag = QStringLiteral("<UDM2=") + g.Udm2 + QStringLiteral(";QUDM2=") +
                            TestoQuantitaUdm2(quantita, c.Livello) + QStringLiteral(";PREZZOUNIT_UDM2=") +
                            numeroPiano(Arrotonda(c.Decimali, g.Prezzo)) + QLatin1Char('>');
        // Existing notes are kept, with the tag on a line of its own after a single carriage
        // return.
        const QString note = g.Note.isEmpty() ? tag : g.Note + QLatin1Char('\r') + tag;
        try {
            ImpostaIstruzione(q, QStringLiteral("UPDATE RIGHEORDF SET NOTE = :NOTE WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                              {{QStringLiteral("NOTE"), note}, {QStringLiteral("ID"), id}, {QStringLiteral("NRIGA"), g.NRiga}});
            q.execSQL();
            // Counted after the statement has run, so a failing row adds to Errori and not to this
            // number.
            ++r.Aggiornate;
        } catch (const std::exception& e) {
            r.Errori << testo(e);
        }
    }
    return r;
}

// ---------------------------------------------------------------- the commands

void StampaEtichetteArticoliOrdF(TEditorDocumento& editor)
{
    if (editor.ListaVuota()) {
        Avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    // The id is taken before the window opens, so the list goes back to the order the labels were
    // asked for.
    const QString id = editor.IdListaCorrente();
    TRichiestaApertura r;
    r.Codice = id;
    editor.ApriFinestraEditor(FinestreOrdF::StEticDocOrdF(), r);
    editor.AggiornaLista(id);
}

TStrumentiRigheOrdF::TStrumentiRigheOrdF(TEditorDocumento& editor, TFrameOrdFTestoEdit& frame) : e_(editor), f_(frame) {}

bool TStrumentiRigheOrdF::solaLettura() const { return e_.TestoSolaLettura() || e_.Stato.SolaLettura; }

bool TStrumentiRigheOrdF::senzaRighe() const
{
    const plat::MemTable& t = f_.Righe();
    // An empty table in Insert state does not count as without rows: its first row is being typed
    // and is not posted yet.
    return t.isEmpty() && t.state() != plat::Dataset::Insert;
}

QString TStrumentiRigheOrdF::campo(const char* colonna) const
{
    plat::Field* c = f_.Righe().findField(QString::fromLatin1(colonna));
    // A missing column and a null value both give an empty string.
    return c && !c->isNull() ? c->asString().trimmed() : QString();
}

// An identifier that is empty or not a number gives 0.
qint64 TStrumentiRigheOrdF::idOrdine() const { return e_.Stato.IdCorrente.toLongLong(); }

void TStrumentiRigheOrdF::TestoLibero()
{
    if (solaLettura()) {
        Avviso(kSolaLettura);
        return;
    }
    if (!f_.ModuloDocumenti) return;
    // The flag is set only when a text was really written, because memorizza uses it to decide
    // whether there is anything to store.
    if (TestoLiberoRighe(f_.Assistenza()->Scrittura())) e_.Stato.RigheModificate = true;
}

void TStrumentiRigheOrdF::AggiungiOmaggio()
{
    if (solaLettura()) {
        Avviso(kSolaLettura);
        return;
    }
    f_.AggiungiOmaggio();
}

void TStrumentiRigheOrdF::LiberaCodiceArticolo()
{
    if (senzaRighe()) {
        Avviso(kNessunaRiga);
        return;
    }
    if (solaLettura()) {
        Avviso(kSolaLettura);
        return;
    }
    f_.LiberaCodiceArticolo();
}

void TStrumentiRigheOrdF::AggiungiRiga(const QString& codice, const QString& estensione, double quantita)
{
    plat::MemTable& t = f_.Righe();
    // The empty row left open for the next entry is not a row.
    ChiudiRigaInCorso(t);
    // A row still being edited is posted first, so that its values are kept before the new row
    // opens.
    if (t.isEditing()) t.post();
    f_.NuovaRiga();
    // No row was opened, so there is nothing to fill in.
    if (!t.isEditing()) return;
    f_.EditCodiceArticolo->setText(codice);
    f_.EditEstCod->setText(estensione);
    t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
    // An empty extension is stored as null, the form that matches a null ESTENSIONE in the join of
    // LeggiRigheUdm2 and groups with the other null extensions in the merge.
    t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(estensione.isEmpty() ? QVariant() : QVariant(estensione));
    if (quantita != 0) t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(quantita);
    f_.AgganciaArticolo();
    if (!t.isEditing()) return;
    // Written again after the hook, so that the requested quantity stands whatever the hook left
    // in the row. The amount is computed from it and must come before the post.
    if (quantita != 0) t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(quantita);
    f_.CalcolaImportoRiga();
    t.post();
    e_.Stato.RigheModificate = true;
}

void TStrumentiRigheOrdF::GrigliaProdotti(const QString& fornitore)
{
    if (solaLettura()) return;
    if (fornitore.trimmed().isEmpty()) {
        Avviso(QString::fromUtf8("È possibile visualizzare la griglia prodotti solo se è associato un fornitore al documento"));
        return;
    }
    TRichiestaApertura r;
    r.Persona = fornitore.trimmed();
    r.TipoPersona = QStringLiteral("F");
    if (!e_.ApriFinestraEditor(FinestreDocumenti::ProdAbituali(), r) || !r.Scelto) return;
    for (const QVariant& v : r.Valori[QStringLiteral("Righe")].toList()) {
        const QVariantMap m = v.toMap();
        const double quantita = m.value(QStringLiteral("QUANTITA")).toDouble();
        // Products left without a quantity are skipped; a missing value also reads as 0.
        if (quantita <= 0) continue;
        AggiungiRiga(m.value(QStringLiteral("CODICE")).toString().trimmed(), m.value(QStringLiteral("EST")).toString().trimmed(),
                     quantita);
    }
}

void TStrumentiRigheOrdF::Duplica()
{
    if (solaLettura()) return;
    if (senzaRighe()) {
        Avviso(kNessunaRiga);
        return;
    }
    plat::MemTable& t = f_.Righe();
    TCopiaRiga copia;
    // The quantity is not copied from the source row.
    copia.Escluse = {QStringLiteral("QUANTITAINCIFRE")};
    copia.NuovaRiga = [this] { f_.NuovaRiga(); };
    copia.InserimentoRiga = [this] { f_.InserimentoRiga(); };
    DuplicaRigaCorrente(f_.Testo()->Righe(), copia);
    // If the copy left no row open for editing there is nothing to post, and the rows are not
    // marked as changed.
    if (!t.isEditing()) return;
    t.post();
    e_.Stato.RigheModificate = true;
}

void TStrumentiRigheOrdF::NumerataSuccessiva()
{
    if (solaLettura()) {
        Avviso(kSolaLettura);
        return;
    }
    QString codice, prossima;
    if (!NumerataSuccessivaDellaRiga(f_.Righe(), f_.Testo()->Righe(), codice, prossima)) return;
    // Quantity 0 tells AggiungiRiga to leave the row's own quantity; the focus then goes to the
    // quantity box for the user to enter it.
    AggiungiRiga(codice, prossima, 0);
    f_.EditQuantita->setFocus();
}

bool TStrumentiRigheOrdF::memorizza()
{
    plat::MemTable& t = f_.Righe();
    if (t.isEditing()) t.post();
    ChiudiRigaInCorso(t);
    try {
        // The restart comes before the test for changes, so it happens even with nothing to store,
        // since the callers go on to work on the stored rows. A failure here is ignored. The
        // callers must call Riblocca afterwards, whether the result is true or false.
        e_.Transazione2.restart();
    } catch (const std::exception&) {
    }
    if (!e_.Stato.RigheModificate) return true;
    if (!f_.Memorizza(e_.Stato.IdCorrente)) return false;
    // Cleared only after a successful store, so that after a failure the rows still count as
    // changed.
    e_.Stato.RigheModificate = false;
    return true;
}

void TStrumentiRigheOrdF::ricarica()
{
    // The flag marks the rows as being loaded. A load error is caught and shown, so the code still
    // goes on to clear it.
    e_.Stato.CaricamentoRighe = true;
    try {
        f_.Carica(e_.Stato.IdCorrente);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), testo(e)));
    }
    if (e_.GridTesto) f_.PersonalizzaGriglia(*e_.GridTesto);
    e_.Stato.CaricamentoRighe = false;
    // Cleared last, so that nothing marked as changed during the load is taken for a change by the
    // user.
    e_.Stato.RigheModificate = false;
}

void TStrumentiRigheOrdF::ExcelScostamenti()
{
    const QString scelto = ScegliFileScostamenti
                               ? ScegliFileScostamenti()
                               : QFileDialog::getSaveFileName(&e_, QStringLiteral("Salva scostamenti"), QDir::homePath(),
                                                              QStringLiteral("File Excel (*.xls);;Tutti i file (*)"));
    // The file is chosen before anything is stored, so cancelling leaves rows and lock as they
    // were.
    if (scelto.isEmpty()) return;
    // The export receives the table and the order id, not the in-memory rows, so pending changes
    // are stored first. In read-only mode this step is skipped.
    if (e_.Stato.RigheModificate && !solaLettura()) {
        const bool ok = memorizza();
        // The lock is taken again before the result is looked at, so a failed store does not leave
        // the order unlocked.
        e_.Riblocca();
        if (!ok) return;
    }
    EsportaScostamenti(*e_.Contesto(), *e_.ModuloDocumenti()->ModuloMagazzino, RigheScostamentiOrdF, idOrdine(), scelto);
}

void TStrumentiRigheOrdF::RaggruppaArticoli()
{
    if (solaLettura() || !e_.ScritturaConsentita()) {
        Avviso(kSolaLettura);
        return;
    }
    TTabXForm& ctx = *e_.Contesto();
    // The merge reads and writes the stored rows: pending changes go first,
    // with the lock dropped, which is taken again whatever happens.
    if (!memorizza()) {
        e_.Riblocca();
        return;
    }
    const qint64 id = idOrdine();
    try {
        const std::vector<TGruppoRigheOrdF> gruppi = GruppiRaggruppabiliOrdF(ctx.IBDatabase1, ctx.IBTransaction1, id);
        if (gruppi.empty()) {
            Avviso(QString::fromUtf8("Non è stata individuata nessuna riga raggruppabile"));
            e_.Riblocca();
            return;
        }
        // Up to here the main transaction has only read the sets, so a refusal needs no rollback,
        // just the lock again.
        if (!Conferma(QStringLiteral("Effettuare il raggruppamento?"))) {
            e_.Riblocca();
            return;
        }
        RaggruppaRigheOrdF(ctx.IBDatabase1, ctx.IBTransaction1, id, gruppi);
        ctx.IBTransaction1.commitRetaining();
    } catch (const std::exception& e) {
        // A failing rollback is swallowed so that the message shows the first error and the lock
        // is still taken again.
        try {
            ctx.IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        Errore(QStringLiteral("Operazione fallita\r\n") + testo(e));
        e_.Riblocca();
        return;
    }
    // The merge changed row numbers, quantities and amounts in the table, so the in-memory rows
    // are stale and must be loaded again.
    ricarica();
    try {
        // Started again after the commit, so that the lock is taken in a transaction newer than
        // the merge.
        e_.Transazione2.restart();
    } catch (const std::exception&) {
    }
    e_.Riblocca();
}

void TStrumentiRigheOrdF::CalcolaUdm2()
{
    if (solaLettura() || !e_.ScritturaConsentita()) {
        Avviso(kSolaLettura);
        return;
    }
    TDataModuleLert* dm = e_.ModuloDocumenti();
    TConfigUdm2 c;
    c.Udm2 = dm->ValoreTabX(QStringLiteral("InfoUDM2"), false).trimmed();
    c.Coefficiente = dm->ValoreTabX(QStringLiteral("InfoCoefficienteConvUDM2"), false).trimmed();
    c.Prezzo = dm->ValoreTabX(QStringLiteral("InfoPrezzoUnitarioUDM2"), false).trimmed();
    c.Livello = LivelloUdm2(dm->ValoreTabX(QStringLiteral("InfoLivelloConversioneUDM2"), false));
    // Two price decimals are used when there is no warehouse module.
    c.Decimali = dm->ModuloMagazzino ? dm->ModuloMagazzino->Decimali : 2;
    const QString configurazione = QString::fromUtf8(
        "La configurazione delle informazioni relative a UDM2 nelle inizializzazioni di magazzino è incompleta o errata");
    // A missing column name stops the command before anything is stored or the lock touched. A
    // name that is present but is not a column of ANAMAG is found later, by LeggiRigheUdm2.
    if (c.Udm2.isEmpty() || c.Coefficiente.isEmpty() || c.Prezzo.isEmpty()) {
        Avviso(configurazione);
        return;
    }
    TTabXForm& ctx = *e_.Contesto();
    if (!memorizza()) {
        e_.Riblocca();
        return;
    }
    const qint64 id = idOrdine();
    try {
        const TCalcoloUdm2 calcolo = LeggiRigheUdm2(ctx.IBDatabase1, ctx.IBTransaction1, id, c);
        switch (calcolo.Esito) {
        case TEsitoUdm2::ConfigurazioneErrata:
            Avviso(configurazione);
            break;
        case TEsitoUdm2::NessunaRiga:
            Avviso(QStringLiteral("Nessuna riga utile per il calcolo"));
            break;
        case TEsitoUdm2::NessunArticolo:
            Avviso(QStringLiteral("Impossibile procedere nessun articolo con valori negli info UDM2 (vedi anche "
                                  "personalizzazioni magazzino)"));
            break;
        case TEsitoUdm2::GiaCalcolato:
            Avviso(QString::fromUtf8("Calcolo già effettuato per tutte le righe con UDM2"));
            break;
        case TEsitoUdm2::DaCalcolare:
            if (Conferma(QStringLiteral("Effettuare il calcolo?"))) {
                const TScritturaUdm2 s = ScriviUdm2(ctx.IBDatabase1, ctx.IBTransaction1, id, calcolo, c);
                // Each failed row is shown, then the rows that succeeded are committed: one error
                // does not undo the others.
                for (const QString& err : s.Errori) Errore(QStringLiteral("Errore interno durante il calcolo UDM2:\r") + err);
                ctx.IBTransaction1.commitRetaining();
                Informazione(QStringLiteral("Aggiornate note di %1 articoli").arg(s.Aggiornate) + QLatin1Char('\r') +
                             QString::fromUtf8("Trovati %1 articoli già valorizzati").arg(s.GiaCalcolate));
            }
            break;
        }
    } catch (const std::exception& e) {
        try {
            ctx.IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        Errore(TestoErrore(QStringLiteral("Errore interno durante il calcolo UDM2"), testo(e)));
    }
    // The rows are shown again as stored, under the lock.
    e_.AggiornaLista(e_.Stato.IdCorrente);
    ricarica();
    e_.Riblocca();
}

} // namespace warf
