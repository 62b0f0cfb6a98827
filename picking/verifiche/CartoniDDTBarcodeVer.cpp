// The carton check of a packing station ("VYK"): the note's cartons by
// their barcodes, one check row per carton and article, the pieces of each
// article kept within the note's quantity, the quantity of a row changed
// by hand, and the packing list saved from the check table in one
// transaction.
#include <QComboBox>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "documents/core/colli/PackingList.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "picking/verifiche/EtichettaCartone.h"
#include "picking/verifiche/ExportPackingListVyk.h"
#include "picking/verifiche/FrameDDTBarcodeVer.h"
#include "platform/db/Query.h"

namespace warf {

namespace {

// NULL reads as an empty string and blanks at both ends are cut, so codes and sizes that come from
// different tables, padded or not, compare equal in the load below.
QString testo(plat::Query& q, int i) { return q.field(i)->isNull() ? QString() : q.field(i)->asString().trimmed(); }
// The value is read as a floating number and rounded to the nearest whole one, halves away from
// zero (2.5 gives 3), because sums may come back with decimals; NULL counts as 0.
qint64 intero(plat::Query& q, int i) { return q.field(i)->isNull() ? 0 : std::llround(q.field(i)->asFloat()); }
// An empty size is stored as NULL: the carton label joins the article by IS NOT DISTINCT FROM,
// where an empty string and a NULL would not match.
QVariant nullaSeVuota(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// n is the quantity that was refused, not the one allowed by the note.
QString superoQuantita(qint64 n)
{
    return QStringLiteral("Errore: con q=%1 supero quantità prevista dal DDT - Ripetere conteggi per articolo corrente").arg(n);
}

} // namespace

// ---------------------------------------------------------------- controls

void TFrameDDTBarcodeVer::controlliVyk(bool vyk)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonStCartoni, LabelHelpVYK, PanelTipoExportPkList}) w->setVisible(vyk);
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonNote, MemoNote, ButtonVisualizza, GroupTipoUbicazione})
        w->setVisible(!vyk);
    // These controls serve the carton assignment, so they show only in this mode, the opposite of
    // the group above.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonColloPkList, ComboColloPkList, LabelTipoCartoneTitolo, LabelTipoCartone,
                                                      ButtonStPkList})
        w->setVisible(vyk);
    LabelInfoPackingList->hide();
    CheckBoxAbilitaMovimentazioneSerialiAltriMag->hide();
    ButtonStPkList->setText(vyk ? QStringLiteral("Exp. Pk. List") : QStringLiteral("St. Packing list"));
    // Only entering the mode touches these states; leaving it does not switch the two buttons back
    // on here. The current location is emptied because its group is hidden in this mode and could
    // not be seen or changed.
    if (vyk) {
        ButtonSalvaSituazione->setEnabled(false);
        ButtonVerificaImballo->setEnabled(false);
        ButtonImpostaQta->setEnabled(true);
        UbicazioneTransCorrente.clear();
        EditUbicazTransCorr->clear();
    }
}

// ---------------------------------------------------------------- load

void TFrameDDTBarcodeVer::CaricaColliPkListVyk(qint64 id, const QString& linea)
{
    // The combo and the two id lists run in parallel: index k must mean the same carton in all
    // three. Index 0 is the entry for no carton, with an empty id, which is why a scan is refused
    // while it is selected and the save accepts only indexes above 0.
    ComboColloPkList->clear();
    ComboIDColli = {QString()};
    ComboProgrColli = {QString()};
    ComboColloPkList->addItem(QStringLiteral("Nessuna assegnazione"));
    try {
        restartVer();
        plat::Query q(&contesto()->IBDatabase1, &TransazioneVer);
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT SERIALE2CARTONE, PROGINCOLLIDOC, ID FROM PKLISTCOLLI WHERE IDDOC = :ID AND "
                                         "LINEADOC = :LINEA AND COALESCE(ANNULLATO, 0) = 0 ORDER BY PROGINCOLLIDOC"),
                          {{QStringLiteral("ID"), id}, {QStringLiteral("LINEA"), linea}});
        q.open();
        // One entry goes to each list per row, so the three stay aligned; a change that skips a
        // carton must skip it in all of them.
        for (; !q.eof(); q.next()) {
            ComboColloPkList->addItem(testo(q, 0));
            ComboProgrColli << testo(q, 1);
            ComboIDColli << testo(q, 2);
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura dei colli"), QString::fromUtf8(e.what())));
    }
    // This runs after a failed read too: the cartons read up to then stay listed, and the
    // selection falls back to no carton.
    ComboColloPkList->setCurrentIndex(0);
    decodificaTipoCartone();
    DieciPaiaConfermato = false;
}

void TFrameDDTBarcodeVer::caricaVyk()
{
    ModoVyk = true;
    // Both totals are built up again by the loop over the note's articles, so they must start from
    // zero, as must the list of pieces per article.
    TotaleSparati = TotaleArticoli = 0;
    preparaTabella(TLayout::Cartone);
    TabInfoEvasione.clear();
    QString note, operatore;
    leggiTestata(note, operatore);
    CaricaColliPkListVyk(IdDocumento.toLongLong(), LineaDocumento);
    // A fresh view for the rows and the cartons' contents (the pickers
    // restarted it too).
    restartVer();
    plat::Query q(&contesto()->IBDatabase1, &TransazioneVer);
    // One line of a carton's contents, kept in memory so that the note's articles can be matched
    // against all of them without a query for each article.
    struct Contenuto {
        QString Articolo, Estensione, Cartone;
        qint64 Quantita;
    };
    std::vector<Contenuto> contenuti;
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT A.ARTICOLO, COALESCE(A.ESTENSIONE, ''), C.SERIALE2CARTONE, A.QUANTITA FROM PKLISTCOLLI C "
                                     "JOIN PKLISTARTICOLI A ON A.IDCOLLO = C.ID WHERE C.IDDOC = :ID AND C.LINEADOC = :LINEA "
                                     "ORDER BY C.PROGINCOLLIDOC, A.ID"),
                      {{QStringLiteral("ID"), IdDocumento.toLongLong()}, {QStringLiteral("LINEA"), LineaDocumento}});
    q.open();
    for (; !q.eof(); q.next()) contenuti.push_back({testo(q, 0), testo(q, 1), testo(q, 2), intero(q, 3)});
    // The same query object serves the next statement, so it is closed first.
    q.close();
    // Several note rows of one article and size become one, with their quantities added: rows of 4
    // and 8 pieces give 12. The left join keeps articles without a master record, whose second
    // code is then empty.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT R.CODICEARTICOLO, COALESCE(R.ESTENSIONECODICE, ''), A.CODICE2, SUM(R.QUANTITAINCIFRE) "
                                     "FROM RIGHEDDT R LEFT JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND "
                                     "COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') "
                                     "WHERE R.CODICEDOCUMENTO = :ID AND COALESCE(R.CODICEARTICOLO, '') <> '' "
                                     "GROUP BY 1, 2, 3"),
                      {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    q.open();
    std::vector<plat::Dataset::Row> righe;
    auto estensione = [](const QString& e) { return e.isEmpty() ? QVariant() : QVariant(e); };
    for (; !q.eof(); q.next()) {
        const QString codice = testo(q, 0), est = testo(q, 1), codice2 = testo(q, 2);
        const qint64 quantita = intero(q, 3);
        TotaleArticoli += quantita;
        // The entry starts with no pieces placed and must exist before the inner loop, since the
        // increment looks it up by code and does nothing when it finds none.
        TabInfoEvasione.push_back({codice, quantita, 0});
        bool inCartone = false;
        for (const Contenuto& c : contenuti) {
            if (c.Articolo != codice || c.Estensione != est) continue;
            inCartone = true;
            TotaleSparati += c.Quantita;
            IncQuantitaEvasaVyk(codice, c.Quantita);
            // A row inside a carton has the placed pieces and no note quantity; a row without
            // carton has it the other way round. The values follow the order of the table's
            // fields: carton, code, size, note quantity, placed quantity, second code.
            righe.push_back({c.Cartone, codice, estensione(est), QVariant(), c.Quantita, codice2});
        }
        // Only an article in no carton at all gets this row. With 12 pieces on the note, 5 in one
        // carton and 4 in another, two carton rows appear and none for the 3 still to place.
        if (!inCartone) righe.push_back({QString(), codice, estensione(est), quantita, QVariant(), codice2});
    }
    q.close();
    TabBarcodeVer.appendRows(std::move(righe));
    ordinaVyk();
}

// Orders the table by carton, code and size by copying the rows out, sorting them and filling the
// table again. Every row may move, so an index held from before the call is stale and must be
// looked up again.
void TFrameDDTBarcodeVer::ordinaVyk()
{
    const int cartone = TabBarcodeVer.fieldIndex(QStringLiteral("Seriale2Cartone"));
    const int codice = TabBarcodeVer.fieldIndex(QStringLiteral("Codice"));
    const int est = TabBarcodeVer.fieldIndex(QStringLiteral("Estensione"));
    std::vector<plat::Dataset::Row> righe;
    for (int r = 0; r < TabBarcodeVer.recordCount(); ++r) {
        plat::Dataset::Row x;
        for (int c = 0; c < TabBarcodeVer.fieldCount(); ++c) x.push_back(TabBarcodeVer.rowValue(r, c));
        righe.push_back(std::move(x));
    }
    std::stable_sort(righe.begin(), righe.end(), [&](const plat::Dataset::Row& a, const plat::Dataset::Row& b) {
        for (int c : {cartone, codice, est}) {
            // Case is ignored and a null compares as empty, so the rows without carton come first.
            // The sort is stable: rows equal on all three keys keep their order.
            const int d = a[size_t(c)].toString().compare(b[size_t(c)].toString(), Qt::CaseInsensitive);
            if (d != 0) return d < 0;
        }
        return false;
    });
    TabBarcodeVer.emptyTable();
    TabBarcodeVer.appendRows(std::move(righe));
}

// An empty carton finds the article's row that is still unassigned, because a null carton reads as
// an empty string. The match is exact, upper and lower case included; -1 means no such row.
int TFrameDDTBarcodeVer::rigaVyk(const QString& codice, const QString& cartone) const
{
    for (int r = 0; r < TabBarcodeVer.recordCount(); ++r)
        if (valore(r, "Codice").toString() == codice && valore(r, "Seriale2Cartone").toString() == cartone) return r;
    return -1;
}

// Reads the article from the note itself, not from the check table, to build a row that the table
// no longer has. The three results are written only when it returns true.
bool TFrameDDTBarcodeVer::articoloNota(const QString& codice, qint64& quantita, QString& estensione, QString& codice2)
{
    // The view is renewed first, so that the answer reflects what is committed now and not what
    // was there when the table was loaded.
    restartVer();
    plat::Query q(&contesto()->IBDatabase1, &TransazioneVer);
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT COALESCE(R.ESTENSIONECODICE, ''), A.CODICE2, SUM(R.QUANTITAINCIFRE) FROM RIGHEDDT R "
                                     "LEFT JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND "
                                     "COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') "
                                     "WHERE R.CODICEDOCUMENTO = :ID AND R.CODICEARTICOLO = :CODICE GROUP BY 1, 2"),
                      {{QStringLiteral("ID"), IdDocumento.toLongLong()}, {QStringLiteral("CODICE"), codice}});
    q.open();
    if (q.isEmpty()) return false;
    estensione = testo(q, 0);
    codice2 = testo(q, 1);
    quantita = intero(q, 2);
    return true;
}

// ---------------------------------------------------------------- pieces of each article

qint64 TFrameDDTBarcodeVer::GetQuantitaEvasaVyk(const QString& articolo) const
{
    for (const TInfoEvasione& i : TabInfoEvasione)
        if (i.Articolo == articolo) return i.QuantitaEvasa;
    return 0;
}

// n may be negative: lowering a quantity by hand takes the difference away here.
void TFrameDDTBarcodeVer::IncQuantitaEvasaVyk(const QString& articolo, qint64 n)
{
    for (TInfoEvasione& i : TabInfoEvasione) {
        if (i.Articolo != articolo) continue;
        i.QuantitaEvasa += n;
        return;
    }
}

// quantita is the total to be reached, not the pieces to add; reaching the note's quantity exactly
// is allowed. An unknown article passes, and the scan then refuses it by its own look-up in the
// note.
bool TFrameDDTBarcodeVer::VerificaEvadibilitaVyk(const QString& articolo, qint64 quantita) const
{
    for (const TInfoEvasione& i : TabInfoEvasione)
        if (i.Articolo == articolo) return i.Quantita >= quantita;
    return true;
}

// ---------------------------------------------------------------- scan and quantity

void TFrameDDTBarcodeVer::LetturaBarcodeVyk(const QString& codice)
{
    if (IdColloScelto().isEmpty()) {
        avviso(QStringLiteral("Selezionare un cartone"));
        return;
    }
    const QString cartone = ComboColloPkList->currentText();
    // The count covers all cartons, not just the selected one. With 10 on the note, 6 in one
    // carton and 4 in another, the next scan asks for 11 and is refused whichever carton is
    // selected.
    const qint64 n = GetQuantitaEvasaVyk(codice) + 1;
    if (!VerificaEvadibilitaVyk(codice, n)) {
        avviso(superoQuantita(n));
        return;
    }
    int riga = rigaVyk(codice, cartone);
    if (riga >= 0) {
        // Code, carton and size stay the same, so the order holds and no sort is needed.
        impostaValore(riga, "QuantitaEvasa", valore(riga, "QuantitaEvasa").toLongLong() + 1);
    } else {
        riga = rigaVyk(codice, QString());
        if (riga >= 0) {
            // The article's row without carton goes into this one.
            TabBarcodeVer.moveTo(riga);
            TabBarcodeVer.edit();
            TabBarcodeVer.fieldByName(QStringLiteral("Seriale2Cartone")).setValue(cartone);
            // Once in a carton the row counts placed pieces, so the note's quantity is emptied,
            // the same form the load gives to such rows.
            TabBarcodeVer.fieldByName(QStringLiteral("Quantita")).setValue(QVariant());
            TabBarcodeVer.fieldByName(QStringLiteral("QuantitaEvasa")).setValue(1);
            TabBarcodeVer.post();
        } else {
            // Here the article has no row in this carton and none unassigned: either all its rows
            // are in other cartons and it gets one more, or the note does not carry it.
            qint64 quantita = 0;
            QString est, codice2;
            if (!articoloNota(codice, quantita, est, codice2)) {
                avviso(QStringLiteral("Articolo non trovato nel testo di questo documento"));
                return;
            }
            TabBarcodeVer.appendRows({{cartone, codice, est.isEmpty() ? QVariant() : QVariant(est), QVariant(), 1, codice2}});
        }
        ordinaVyk();
        // The sort has moved the rows, so the scanned one is searched again before it becomes the
        // current row.
        ImpostaRigaCorrente(rigaVyk(codice, cartone));
    }
    // The totals follow the table only now, after the last possible refusal.
    ++TotaleSparati;
    IncQuantitaEvasaVyk(codice, 1);
    aggiornaEtichette();
}

// Changes the pieces of the current row. The user is asked until the number is acceptable or the
// dialog is cancelled, and nothing is written before that; 0 takes the article out of the carton.
void TFrameDDTBarcodeVer::ModificaQuantitaVyk()
{
    const int i = RigaCorrente();
    if (i < 0) return;
    const QString codice = valore(i, "Codice").toString();
    const QString cartone = valore(i, "Seriale2Cartone").toString();
    const qint64 prima = valore(i, "QuantitaEvasa").toLongLong();
    // An unassigned row has no placed quantity, which reads as 0, so there is nothing to change in
    // it.
    if (prima == 0 || cartone.isEmpty()) {
        avviso(QStringLiteral("Articolo non ancora assegnato a cartone"));
        return;
    }
    QString proposta = QString::number(prima);
    qint64 v = 0;
    for (;;) {
        if (!InputQuery(QStringLiteral("Articolo %1 nel cartone %2").arg(codice, cartone), QStringLiteral("Inserire quantità"),
                        proposta, this))
            return;
        bool ok = false;
        // Only whole numbers convert: an empty text or 2.5 is refused and the typed text is
        // offered again.
        v = proposta.trimmed().toLongLong(&ok);
        if (!ok) {
            avviso(QStringLiteral("Specificare una quantità valida"));
            continue;
        }
        if (v < 0) {
            avviso(QStringLiteral("Specificare una quantità non inferiore a 0"));
            continue;
        }
        // The row's former pieces are taken out before the new ones are counted. With 10 on the
        // note, 7 placed in all and 3 of them here, 6 gives 7 - 3 + 6 = 10 and passes, while 7
        // gives 11 and is refused. Zero skips the check, since removing pieces must remain
        // possible.
        if (v > 0 && !VerificaEvadibilitaVyk(codice, GetQuantitaEvasaVyk(codice) - prima + v)) {
            proposta = QStringLiteral("0");
            avviso(superoQuantita(v));
            continue;
        }
        break;
    }
    // The difference goes to both counters, so 3 changed to 1 adds -2 and an unchanged number adds
    // nothing.
    TotaleSparati += v - prima;
    IncQuantitaEvasaVyk(codice, v - prima);
    if (v > 0) {
        impostaValore(i, "QuantitaEvasa", v);
    } else {
        TabBarcodeVer.moveTo(i);
        TabBarcodeVer.remove();
        // The article in no carton any more shows again with the note's
        // quantity.
        bool altrove = false;
        // The search comes after the removal, so that the row just deleted does not count as one
        // of the article's remaining rows.
        for (int r = 0; r < TabBarcodeVer.recordCount() && !altrove; ++r) altrove = valore(r, "Codice").toString() == codice;
        qint64 quantita = 0;
        QString est, codice2;
        // Without this row the article would vanish from the table, although the note still asks
        // for it.
        if (!altrove && articoloNota(codice, quantita, est, codice2))
            TabBarcodeVer.appendRows({{QString(), codice, est.isEmpty() ? QVariant() : QVariant(est), quantita, QVariant(), codice2}});
        ordinaVyk();
        TabBarcodeVer.first();
    }
    aggiornaEtichette();
}

bool TFrameDDTBarcodeVer::ControlloEsuberiVyk()
{
    if (!ModoVyk) return true;
    bool esito = true;
    for (int r = 0; r < TabBarcodeVer.recordCount() && esito; ++r) {
        const QString codice = valore(r, "Codice").toString();
        if (VerificaEvadibilitaVyk(codice, valore(r, "QuantitaEvasa").toLongLong())) continue;
        avviso(QStringLiteral("Errore: Supero quantità prevista dal DDT per l'articolo %1 - Ripetere conteggi").arg(codice));
        esito = false;
    }
    TabBarcodeVer.first();
    return esito;
}

// ---------------------------------------------------------------- saves

bool TFrameDDTBarcodeVer::SalvaDatiPackingListColliVyk()
{
    // A user who reads only leaves the archive's packing list as it is.
    if (!ModoVyk || SolaLettura) return true;
    // The former contents go and the new ones come in one transaction of
    // its own: a failure keeps the packing list the archive had.
    TTabXForm* ctx = contesto();
    plat::Transaction tr(&ctx->IBDatabase1);
    // The statement and its parameters live outside the try block so that the handler can record
    // the one that was being run.
    QString sql;
    ParametriSql par;
    // Tells the user which half failed; it must change together with the step it names.
    const char* fase = "Fallito salvataggio situazione (azzeramento):";
    try {
        tr.start();
        // The contents of every carton of the note, cancelled ones too.
        CancellaContenutiCartoni(ctx->IBDatabase1, tr, IdDocumento.toLongLong(), LineaDocumento, false, sql, par);
        plat::Query q(&ctx->IBDatabase1, &tr);
        fase = "Fallito salvataggio situazione (popolamento):";
        // The id comes from a generator, which stands outside transactions: a save that is rolled
        // back leaves a gap in the numbers, which does no harm.
        sql = QStringLiteral("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, ESTENSIONE, QUANTITA) VALUES "
                             "(GEN_ID(IDPKLISTARTICOLICOUNTER, 1), :IDCOLLO, :ARTICOLO, :ESTENSIONE, :QUANTITA)");
        for (int r = 0; r < TabBarcodeVer.recordCount(); ++r) {
            const QString cartone = valore(r, "Seriale2Cartone").toString();
            const qint64 pezzi = valore(r, "QuantitaEvasa").toLongLong();
            // Unassigned rows and rows without pieces are not contents of a carton and are not
            // stored.
            if (cartone.isEmpty() || pezzi <= 0) continue;
            const int k = ComboColloPkList->findText(cartone, Qt::MatchExactly);
            bool ok = false;
            const qint64 idCollo = k > 0 && k < ComboIDColli.size() ? ComboIDColli[k].toLongLong(&ok) : 0;
            par = {{QStringLiteral("IDCOLLO"), ok ? idCollo : 0},
                   {QStringLiteral("ARTICOLO"), valore(r, "Codice")},
                   {QStringLiteral("ESTENSIONE"), nullaSeVuota(valore(r, "Estensione").toString())},
                   {QStringLiteral("QUANTITA"), pezzi}};
            ImpostaIstruzione(q, sql, par);
            q.execSQL();
        }
        tr.commit();
    } catch (const std::exception& e) {
        // The transaction ends before the error is recorded and shown, so its locks are not held
        // while the user reads the message.
        tr.forceEnd();
        SalvaErroreSql(sql, par);
        avviso(QString::fromLatin1(fase) + QLatin1Char('\r') + QString::fromUtf8(e.what()));
        TabBarcodeVer.first();
        return false;
    }
    TabBarcodeVer.first();
    return true;
}

// The labels read the contents from the database, not from the check table, so the table must be
// saved and committed before the window opens; a failed save stops here.
void TFrameDDTBarcodeVer::ButtonStCartoniClick()
{
    if (!scrivibile() || !SalvaDatiPackingListColliVyk()) return;
    TDDTBarcodeVerStCartForm etichette(this, ModuloDocumenti, IdDocumento.toLongLong());
    etichette.showModal();
}

bool TFrameDDTBarcodeVer::SalvaPackingListDialogVyk(QString& file)
{
    // When ScegliFile is set it supplies the name in place of the dialog. An empty name means that
    // the user gave up.
    file = ScegliFile ? ScegliFile() : QFileDialog::getSaveFileName(this, QStringLiteral("Salva packing list"));
    if (file.isEmpty()) return false;
    // A name without suffix gets one, so lista becomes lista.csv, while lista.txt stays as typed.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".csv");
    return true;
}

void TFrameDDTBarcodeVer::EsportaPackingListVyk()
{
    if (!conPackingList("Seriale2Cartone", QStringLiteral("Nessuna informazione packing list da esportare"))) return;
    // The export is given the note's id and reads the archive, so the save has to succeed first.
    // It also comes before the choice of the file: cancelling that dialog still leaves the packing
    // list saved.
    if (!scrivibile() || !SalvaDatiPackingListColliVyk()) return;
    QString file;
    if (!SalvaPackingListDialogVyk(file)) return;
    try {
        ExportCSVPackingListVyk(contesto()->IBDatabase1, IdDocumento.toLongLong(), EditTipoExportPkList->text(), file);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Export file fallito:") + QLatin1Char('\r') + QString::fromUtf8(e.what()));
        return;
    }
    Informazione(QStringLiteral("Export file completato"));
}

} // namespace warf
