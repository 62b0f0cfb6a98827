/*
 * Turns the choices of the creation dialog into serials, both in the archive and in the editor's
 * rows. GeneraSerialiRighe settles the lot first, because the serial inserts carry its ID, then
 * copies the rows, reserves a block of serials and writes them one by one on the context's
 * IBTransaction1, with a single commit at the end. A failure while serials are written rolls that
 * transaction back and puts the row copy back. StampaSerialiRighe comes afterwards and works on
 * the list of created serials, or on those it finds in the rows.
 */
#include "documents/core/seriali/CreazioneSeriali.h"

#include <vector>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

namespace warf {

std::optional<float> ValoreInizialeSeriale(double importo, double quantita)
{
    // An amount of 10 over a quantity of 4 gives 2.5. A zero amount yields no value rather than a
    // value of 0.
    if (importo == 0 || quantita == 0) return std::nullopt;
    return static_cast<float>(importo / quantita);
}

namespace {

const QString kNriga = QStringLiteral("NRIGA"), kArticolo = QStringLiteral("CODICEARTICOLO"),
              kEstensione = QStringLiteral("ESTENSIONECODICE"), kSeriale = QStringLiteral("SERIALE"),
              kImporto = QStringLiteral("IMPORTO"), kDescrizione = QStringLiteral("DESCRIZIONE");

QString testo(const std::exception& e)
{
    // ErroreDocumento carries its own text; for other exceptions what() is read as UTF-8.
    if (auto* d = dynamic_cast<const ErroreDocumento*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// Blank text is stored as NULL, not as an empty string; the lot search relies on this when it
// tests CODICEFORNITORE IS NULL.
QVariant testoONull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }
QVariant dataONull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// A missing column, a NULL and blanks alone all read as empty text, so callers need only test
// isEmpty().
QString testoCampo(plat::Dataset& t, const QString& nome)
{
    plat::Field* f = t.findField(nome);
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

double numeroCampo(plat::Dataset& t, const QString& nome)
{
    plat::Field* f = t.findField(nome);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Called while a failure is being handled: an error of the rollback itself is swallowed so that
// the first error is the one shown. The retaining form undoes the pending work but leaves the
// transaction open.
void annullaTransazione(TTabXForm& ctx)
{
    try {
        if (ctx.IBTransaction1.inTransaction()) ctx.IBTransaction1.rollbackRetaining();
    } catch (...) {
    }
}

// The serial insert of a run: prepared once, executed for each serial with
// the row's values; the document's values are the same for the whole run.
class InserimentoSeriali {
public:
    InserimentoSeriali(TTabXForm& ctx, const TDocumentoSeriali& doc, const QDate& dataCreazione)
        : st_(&ctx.IBDatabase1, &ctx.IBTransaction1)
    {
        // The lot insert may have started the transaction already; the serials then join it, so
        // lot and serials are committed or undone together.
        ctx.IBTransaction1.startIfNeeded();
        st_.setSql(kSql);
        st_.prepare();
        fissi_ = {{QStringLiteral("DATACREAZIONE"), dataONull(dataCreazione)},
                  {QStringLiteral("LINEACREAZIONE"), testoONull(doc.Linea)},
                  {QStringLiteral("IDDOCCREAZIONE"), doc.Id},
                  {QStringLiteral("DATADOC"), dataONull(doc.Data)},
                  {QStringLiteral("NUMERODOC"), testoONull(doc.Numero)},
                  {QStringLiteral("CODICECLI"), testoONull(doc.Cliente)},
                  {QStringLiteral("CODICEFORN"), testoONull(doc.Fornitore)},
                  {QStringLiteral("RAGSOC"), testoONull(doc.RagSoc)}};
    }
    void Esegui(const QString& seriale, int nriga, const QVariant& idLotto, const QString& articolo,
                const QString& estensione, const QString& descrizione, const QVariant& quantita, double importo)
    {
        // Starts from a copy of the document's values and appends the row's, so fissi_ never grows
        // from one serial to the next. The two lists together must name every parameter of kSql.
        ParametriSql p = fissi_;
        // A NULL quantity counts as 0 here and so gives NULL for both value columns, while
        // QUANTITA itself is written as NULL.
        const std::optional<float> valore = ValoreInizialeSeriale(importo, quantita.isNull() ? 0 : quantita.toDouble());
        const QVariant v = valore ? QVariant(*valore) : QVariant();
        p.insert(p.end(), {{QStringLiteral("SERIALE"), seriale},
                           {QStringLiteral("NRIGACREAZIONE"), nriga},
                           {QStringLiteral("IDLOTTO"), idLotto},
                           {QStringLiteral("CODICEARTICOLO"), testoONull(articolo)},
                           {QStringLiteral("ESTENSIONE"), testoONull(estensione)},
                           {QStringLiteral("DESCRIZIONEARTICOLO"), testoONull(descrizione)},
                           {QStringLiteral("QUANTITA"), quantita},
                           {QStringLiteral("VALORE_INIZIALE"), v},
                           {QStringLiteral("VALORE_TMP"), v}});
        st_.clearParams();
        for (const auto& [nome, valoreParam] : p) st_.setParam(nome, valoreParam);
        try {
            st_.execute();
        } catch (const std::exception&) {
            // The values are still at hand here; the error then goes on to GeneraSerialiRighe,
            // which undoes the whole run.
            SalvaErroreSql(kSql, p);
            throw;
        }
    }

private:
    // The ID is drawn inside the statement. Firebird generators are not subject to transactions,
    // so a run rolled back leaves gaps in the IDs.
    static inline const QString kSql = QStringLiteral(
        "INSERT INTO SERIALI (ID, SERIALE, DATACREAZIONE, LINEACREAZIONE, IDDOCCREAZIONE, NRIGACREAZIONE, IDLOTTO, "
        "CODICEARTICOLO, ESTENSIONE, DATADOC, NUMERODOC, CODICECLI, CODICEFORN, RAGSOC, DESCRIZIONEARTICOLO, QUANTITA, "
        "VALORE_INIZIALE, VALORE_TMP) VALUES (GEN_ID(IDSERIALICOUNTER, 1), :SERIALE, :DATACREAZIONE, :LINEACREAZIONE, "
        ":IDDOCCREAZIONE, :NRIGACREAZIONE, :IDLOTTO, :CODICEARTICOLO, :ESTENSIONE, :DATADOC, :NUMERODOC, :CODICECLI, "
        ":CODICEFORN, :RAGSOC, :DESCRIZIONEARTICOLO, :QUANTITA, :VALORE_INIZIALE, :VALORE_TMP)");
    plat::Statement st_;
    ParametriSql fissi_;
};

using CopiaRighe = TCopiaRighe;

// The lot the run writes or finds; false after the message of a failure.
bool lottoDellaRun(TTabXForm& ctx, const TSceltaSeriali& s, const TRigheSeriali& righe, QVariant& idLotto)
{
    const QString codice = s.CodiceLotto.trimmed(), fornitore = s.FornitoreLotto.trimmed(), anno = s.AnnoLotto.trimmed();
    if (s.CreaLotto) {
        try {
            bool annoOk = true;
            // toInt() fails on text such as "24a"; the year is then stored as NULL, like an empty
            // one, and the search below treats both the same way.
            const int annoNumero = anno.toInt(&annoOk);
            // Drawn before the insert because the caller needs the ID for the serials' IDLOTTO.
            idLotto = ctx.ValoreGeneratore(QStringLiteral("IDLOTTICOUNTER")).toLongLong();
            ctx.IBTransaction1.startIfNeeded();
            plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
            ImpostaIstruzione(st,
                              QStringLiteral("INSERT INTO LOTTI (ID, CODICEARTICOLO, ESTENSIONE, CODICEFORNITORE, ANNOCREAZIONE, "
                                             "CODICELOTTO, DATASCADENZA) VALUES (:ID, :CODICEARTICOLO, :ESTENSIONE, "
                                             ":CODICEFORNITORE, :ANNOCREAZIONE, :CODICELOTTO, :DATASCADENZA)"),
                              {{QStringLiteral("ID"), idLotto},
                               {QStringLiteral("CODICEARTICOLO"), righe.Articolo},
                               {QStringLiteral("ESTENSIONE"), testoONull(righe.Estensione)},
                               {QStringLiteral("CODICEFORNITORE"), testoONull(fornitore)},
                               {QStringLiteral("ANNOCREAZIONE"), anno.isEmpty() || !annoOk ? QVariant() : QVariant(annoNumero)},
                               {QStringLiteral("CODICELOTTO"), testoONull(codice)},
                               {QStringLiteral("DATASCADENZA"), dataONull(s.DataScadenza)}});
            st.execute();
        } catch (const std::exception& e) {
            // The rows have not been touched at this point, so undoing the transaction is enough.
            annullaTransazione(ctx);
            Errore(QStringLiteral("Errore interno durante la creazione del lotto:\r") + testo(e));
            return false;
        }
        return true;
    }
    // Without a code there is no lot: idLotto stays null and the run goes on.
    if (codice.isEmpty()) return true;
    // A lot of the same code, supplier and year belongs to the article it
    // was made for: another article's lot is not taken.
    TLetturaFresca l(ctx);
    ParametriSql p{{QStringLiteral("CODICE"), codice},
                   {QStringLiteral("ARTICOLO"), righe.Articolo},
                   {QStringLiteral("ESTENSIONE"), righe.Estensione}};
    QString sql = QStringLiteral("SELECT ID FROM LOTTI WHERE CODICELOTTO = :CODICE AND CODICEARTICOLO = :ARTICOLO "
                                 "AND COALESCE(ESTENSIONE, '') = :ESTENSIONE");
    // In SQL nothing equals NULL, so a missing supplier or year needs IS NULL. Each parameter is
    // added only together with the condition that names it.
    if (fornitore.isEmpty()) {
        sql += QStringLiteral(" AND CODICEFORNITORE IS NULL");
    } else {
        sql += QStringLiteral(" AND CODICEFORNITORE = :FORNITORE");
        p.push_back({QStringLiteral("FORNITORE"), fornitore});
    }
    bool annoOk = false;
    const int annoNumero = anno.toInt(&annoOk);
    if (anno.isEmpty() || !annoOk) {
        sql += QStringLiteral(" AND ANNOCREAZIONE IS NULL");
    } else {
        sql += QStringLiteral(" AND ANNOCREAZIONE = :ANNO");
        p.push_back({QStringLiteral("ANNO"), annoNumero});
    }
    try {
        ImpostaIstruzione(l.q, sql + QStringLiteral(" ORDER BY ID"), p);
        l.q.open();
        // Of several matches the one with the lowest ID is taken. With no match idLotto stays null
        // and the result is still true, so the serials are written without a lot.
        if (!l.q.isEmpty()) idLotto = l.q.field(0)->asInt64();
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante la creazione del lotto:\r") + testo(e));
        return false;
    }
    return true;
}

} // namespace

TPasseggiataRighe::TPasseggiataRighe(plat::MemTable& t) : t_(t), riga_(t.recNo()) { t_.disableControls(); }

TPasseggiataRighe::~TPasseggiataRighe()
{
    // The edit is closed before the cursor moves. An exception must not leave a destructor, so a
    // row that cannot be posted is cancelled instead.
    if (t_.isEditing()) {
        try {
            t_.post();
        } catch (...) {
            t_.cancel();
        }
    }
    // The starting index may no longer exist if rows were removed during the walk; the cursor then
    // stays where it is.
    if (riga_ >= 0 && riga_ < t_.recordCount()) t_.moveTo(riga_);
    t_.enableControls();
}

// tr_ is declared before q in the class, so it exists when q is built on it and is destroyed after
// it.
TLetturaFresca::TLetturaFresca(TTabXForm& ctx) : tr_(&ctx.IBDatabase1), q(&ctx.IBDatabase1, &tr_) { tr_.start(); }

TLetturaFresca::~TLetturaFresca()
{
    // The query is closed before its transaction ends. The commit only closes a read, so its
    // failure is ignored.
    q.close();
    try {
        tr_.commit();
    } catch (...) {
    }
}

TConteggioSeriali ContaRigheSeriali(plat::MemTable& t)
{
    TConteggioSeriali c;
    // The current row is read before the walk moves the cursor; its article, when it has one, wins
    // over the first one found below.
    c.Articolo = testoCampo(t, kArticolo);
    c.Estensione = testoCampo(t, kEstensione);
    c.Descrizione = testoCampo(t, kDescrizione);
    c.CorrenteConArticolo = !c.Articolo.isEmpty();
    c.CorrenteConSeriale = !testoCampo(t, kSeriale).isEmpty();
    QStringList codici;
    TPasseggiataRighe fermo(t);
    for (int r = 0; r < t.recordCount(); ++r) {
        t.moveTo(r);
        const QString codice = testoCampo(t, kArticolo);
        if (codice.isEmpty()) continue;
        ++c.ConArticolo;
        // Only the code is compared: rows with the same code and different extensions count as one
        // article.
        if (!codici.contains(codice)) codici << codice;
        if (!testoCampo(t, kSeriale).isEmpty()) ++c.ConSeriale;
        if (c.Articolo.isEmpty()) {
            c.Articolo = codice;
            c.Estensione = testoCampo(t, kEstensione);
            c.Descrizione = testoCampo(t, kDescrizione);
        }
    }
    // With rows A (with a serial), a blank one and B, standing on the blank one: ConArticolo is 2,
    // ConSeriale 1, PiuArticoli true and Articolo A, while CorrenteConArticolo stays false.
    c.PiuArticoli = codici.size() > 1;
    return c;
}

void SerialiDelDocumento(TTabXForm& ctx, qint64 id, const QString& linea, bool& conLotto, bool& senzaLotto)
{
    TLetturaFresca l(ctx);
    // RDB$DATABASE is Firebird's one-row system table, so both counts come back in a single row,
    // zeros included.
    ImpostaIstruzione(
        l.q,
        QStringLiteral("SELECT (SELECT COUNT(*) FROM SERIALI WHERE IDDOCCREAZIONE = :ID AND LINEACREAZIONE = :LINEA "
                       "AND IDLOTTO IS NOT NULL) AS SERIALI_CON_LOTTI, (SELECT COUNT(*) FROM SERIALI WHERE "
                       "IDDOCCREAZIONE = :ID AND LINEACREAZIONE = :LINEA AND IDLOTTO IS NULL) AS SERIALI_SENZA_LOTTI "
                       "FROM RDB$DATABASE"),
        {{QStringLiteral("ID"), id}, {QStringLiteral("LINEA"), linea}});
    l.q.open();
    conLotto = l.q.fieldByName(QStringLiteral("SERIALI_CON_LOTTI")).asInteger() > 0;
    senzaLotto = l.q.fieldByName(QStringLiteral("SERIALI_SENZA_LOTTI")).asInteger() > 0;
}

TEsitoSeriali GeneraSerialiRighe(TTabXForm& ctx, TDataModuleLert& dm, const TDocumentoSeriali& documento,
                                 const TSceltaSeriali& scelta, TRigheSeriali& righe)
{
    TEsitoSeriali esito;
    plat::MemTable& t = *righe.Righe;
    if (scelta.Azione == AzioneSeriali::Stampa) return esito;

    QVariant idLotto;
    if (!lottoDellaRun(ctx, scelta, righe, idLotto)) return esito;

    // Taken before the first change to the rows; a failed lot has already returned and needs no
    // restoring.
    CopiaRighe prima(t, righe.Modificate);
    // Optional so that it can be built inside the try below: a statement that cannot be prepared
    // is then handled like a failed insert.
    std::optional<InserimentoSeriali> ins;
    QStringList creati;
    const QString& colQta = righe.ColonnaQuantita;
    // The serials of the run are taken from the counter in one block, as
    // many as the mode can write.
    QStringList blocco;
    int prossimo = 0;
    auto scriviSeriale = [&](const QString& articolo, const QString& estensione, const QString& descrizione,
                             const QVariant& lotto) {
        QString seriale;
        // Should the block run out, further serials are drawn one at a time.
        if (prossimo < blocco.size())
            seriale = blocco[prossimo++];
        else
            dm.GeneraSeriale(scelta.CodiceLotto.trimmed(), seriale);
        plat::Field& q = t.fieldByName(colQta);
        // The insert reads the row number, quantity and amount from the current row, so each mode
        // must place the cursor and settle those values first. The row gets its serial only after
        // the insert has succeeded.
        ins->Esegui(seriale, t.fieldByName(kNriga).asInteger(), lotto, articolo, estensione, descrizione,
                    q.isNull() ? QVariant() : QVariant(q.asFloat()), numeroCampo(t, kImporto));
        // Rows made by CopiaRiga arrive already in edit; the post below closes that edit too.
        if (!t.isEditing()) t.edit();
        t.fieldByName(kSeriale).setValue(seriale);
        t.post();
        creati << seriale;
    };
    auto ricalcola = [&] {
        if (righe.CalcolaImporto) righe.CalcolaImporto();
    };
    bool fallito = false;
    QString errore;
    {
        // This inner block ends the walk, closing any open edit, before the failure branch
        // replaces the rows.
        TPasseggiataRighe fermo(t);
        try {
            ins.emplace(ctx, documento, scelta.DataCreazione);
            const double q0 = numeroCampo(t, colQta);
            const int colli = scelta.Colli;
            int quanti = colli;
            if (scelta.Modo == ModoGenerazioneSeriali::RigaCorrente) {
                quanti = 1;
            } else if (int(scelta.Modo) >= int(ModoGenerazioneSeriali::TutteLeRigheSenzaLotto)) {
                // The comparison relies on modes 3 and 4 being the last of the enum. With five
                // rows, four of them with an article and one of those with a serial, quanti
                // becomes 3. rowValue reads without moving the cursor.
                quanti = 0;
                for (int r = 0; r < t.recordCount(); ++r)
                    if (!t.rowValue(r, t.fieldIndex(kArticolo)).toString().trimmed().isEmpty() &&
                        t.rowValue(r, t.fieldIndex(kSeriale)).toString().trimmed().isEmpty())
                        ++quanti;
            }
            blocco = dm.GeneraSeriali(scelta.CodiceLotto.trimmed(), quanti);
            switch (scelta.Modo) {
            case ModoGenerazioneSeriali::RigaCorrente:
                // The article comes from the reference noted before the dialog, which may be
                // another row's when the current one has none; quantity and amount are still the
                // current row's.
                scriviSeriale(righe.Articolo, righe.Estensione, righe.Descrizione, idLotto);
                break;
            case ModoGenerazioneSeriali::RigaCorrenteSplitta:
                for (int n = 0; n < colli; ++n) {
                    // The first parcel reuses the original row and the others are copies. A
                    // quantity of 10 over 4 parcels makes four rows of 2.5.
                    if (n == 0) {
                        t.edit();
                    } else if (righe.CopiaRiga) {
                        righe.CopiaRiga();
                    }
                    t.fieldByName(colQta).setValue(q0 / colli);
                    // Each parcel's amount is its own quantity's before the
                    // serial takes its value from it.
                    ricalcola();
                    // Copies come without a serial, so this concerns the original row: one it
                    // already has is kept, and the run creates one fewer.
                    if (testoCampo(t, kSeriale).isEmpty())
                        scriviSeriale(testoCampo(t, kArticolo), testoCampo(t, kEstensione), testoCampo(t, kDescrizione),
                                      idLotto);
                    else
                        t.post();
                }
                break;
            case ModoGenerazioneSeriali::DuplicaEScalaDaRigaCorrente:
                t.edit();
                // A quantity of 100 with 3 parcels of 20 leaves 40 on the original row, which gets
                // no new serial, and adds three rows of 20 with one each.
                t.fieldByName(colQta).setValue(q0 - colli * scelta.QtaPerCollo);
                ricalcola();
                t.post();
                for (int n = 0; n < colli; ++n) {
                    if (righe.CopiaRiga) righe.CopiaRiga();
                    t.fieldByName(colQta).setValue(scelta.QtaPerCollo);
                    ricalcola();
                    scriviSeriale(testoCampo(t, kArticolo), testoCampo(t, kEstensione), testoCampo(t, kDescrizione),
                                  idLotto);
                }
                break;
            case ModoGenerazioneSeriali::TutteLeRigheSenzaLotto:
            case ModoGenerazioneSeriali::TutteLeRigheConLotto: {
                const QVariant lotto =
                    scelta.Modo == ModoGenerazioneSeriali::TutteLeRigheConLotto ? idLotto : QVariant();
                for (int r = 0; r < t.recordCount(); ++r) {
                    t.moveTo(r);
                    // The same test as in the count above; the two must stay alike for the block
                    // to match the rows written.
                    if (testoCampo(t, kArticolo).isEmpty() || !testoCampo(t, kSeriale).isEmpty()) continue;
                    scriviSeriale(testoCampo(t, kArticolo), testoCampo(t, kEstensione), testoCampo(t, kDescrizione),
                                  lotto);
                }
                break;
            }
            }
            // Inside the try, so that a refused commit also puts the rows back. The retaining form
            // keeps the transaction open for the window.
            ctx.IBTransaction1.commitRetaining();
        } catch (const std::exception& e) {
            fallito = true;
            // The text is kept because the exception ends with this block, while the message is
            // shown later.
            errore = testo(e);
        }
    }
    if (fallito) {
        // The archive is undone first, then the rows, then what the editor derives from them; the
        // message comes last, when everything is already back in place.
        annullaTransazione(ctx);
        // Nothing of the run stays: the rows are as they were before it.
        prima.Ripristina();
        if (righe.DopoRipristino) righe.DopoRipristino();
        Errore(QStringLiteral("Errore interno durante la creazione del seriale:\r") + errore);
        return esito;
    }
    esito.Creati = creati;
    esito.Scritti = !creati.isEmpty();
    return esito;
}

void StampaSerialiRighe(TDataModuleLert& dm, const TSceltaSeriali& scelta, TRigheSeriali& righe, QStringList serialiCreati)
{
    if (scelta.Azione == AzioneSeriali::Genera) return;
    plat::MemTable& t = *righe.Righe;
    // Serials created by the run take precedence. After a "Stampa" choice GeneraSerialiRighe
    // creates none, so they are read from the rows into this function's own copy of the list.
    if (serialiCreati.isEmpty()) {
        if (scelta.Modo == ModoGenerazioneSeriali::RigaCorrente) {
            const QString s = testoCampo(t, kSeriale);
            if (!s.isEmpty()) serialiCreati << s;
        } else if (scelta.Modo == ModoGenerazioneSeriali::TutteLeRigheSenzaLotto ||
                   scelta.Modo == ModoGenerazioneSeriali::TutteLeRigheConLotto) {
            TPasseggiataRighe fermo(t);
            for (int r = 0; r < t.recordCount(); ++r) {
                t.moveTo(r);
                const QString s = testoCampo(t, kSeriale);
                // Rows without a serial are passed over: three rows with two serials give two
                // labels.
                if (!s.isEmpty()) serialiCreati << s;
            }
        }
    }
    const bool conLotto = scelta.Modo != ModoGenerazioneSeriali::TutteLeRigheSenzaLotto;
    for (const QString& s : serialiCreati) {
        try {
            dm.StampaSeriale(s, scelta.Stampante, scelta.CopiaSuClipboard, conLotto);
        } catch (const std::exception& e) {
            // The serials after the failed one get no label; those the run created stay committed,
            // as the commit came before the printing.
            Errore(testo(e));
            return;
        }
    }
}


TCopiaRighe::TCopiaRighe(plat::MemTable& t, bool* modificate)
    : t_(t), corrente_(t.recNo()), modificate_(modificate), eraModificata_(modificate && *modificate)
{
    // Values are kept by column position and handed back the same way, so the table's columns must
    // not change between copy and restore.
    for (int r = 0; r < t.recordCount(); ++r) {
        std::vector<QVariant> riga;
        for (int c = 0; c < t.fieldCount(); ++c) riga.push_back(t.rowValue(r, c));
        righe_.push_back(std::move(riga));
    }
}

void TCopiaRighe::Ripristina()
{
    // An open edit is dropped first, so that it cannot be posted into the restored rows.
    if (t_.isEditing()) t_.cancel();
    t_.emptyTable();
    // The table receives a second copy, which leaves righe_ intact for another restore.
    std::vector<plat::Dataset::Row> righe(righe_.begin(), righe_.end());
    t_.appendRows(std::move(righe));
    if (corrente_ >= 0 && corrente_ < t_.recordCount()) t_.moveTo(corrente_);
    // Set after the table operations, so that the flag ends with its earlier value whatever they
    // did to it.
    if (modificate_) *modificate_ = eraModificata_;
}

} // namespace warf
