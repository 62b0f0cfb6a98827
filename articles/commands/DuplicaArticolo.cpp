/*
 * Duplicates the article selected in the register under a new code and extension, then reopens the
 * list on it. The click handler calls DuplicaArticolo, which checks the source row and the chosen
 * pair through the frame's auxiliary transaction and does its writing on the context's main
 * transaction. The article row goes first, followed by its second table, its parts list and its
 * work steps with their components, all closed by one commit. An exception along the way rolls
 * that work back and gives 0 instead of the new ID. The same 0 stands for an empty list, a
 * vanished source and a cancelled dialog.
 */
#include "articles/commands/DuplicaArticolo.h"

#include "articles/detail/FrameMagEdit1.h"
#include "articles/insert/DialoghiInserimento.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/grid/ZynGrid.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Columns of ANAMAG copied unchanged into the copy.
const char* const CampiAnaMag[] = {
    "CODICE2", "CODICE3", "TIPOARTICOLO", "FORNITORE", "DESCRIZIONE1", "DESCRIZIONE2",
    "CLASSIFICAZIONE1", "CLASSIFICAZIONE2", "CLASSIFICAZIONE3", "CLASSIFICAZIONE4", "CLASSIFICAZIONE5", "CLASSIFICAZIONE6",
    "INFO1", "INFO2", "INFO3", "INFO4", "INFO5", "INFO6", "PESO", "UDM", "CODIVA", "NOTE", "NOMEFOTO",
    "CODICEPRECEDENTE", "ESTCODICEPRECEDENTE", "CODICESOSTITUENTE", "ESTCODICESOSTITUENTE", "PREZZOLISTINOFORNITORE",
    "SCONTO1", "SCONTO2", "SCONTO3", "PREZZOACQUISTONETTO", "PERCONERI", "NETTOPIUONERI", "PERCRICARICOVENDITA",
    "PREZZOVENDITA", "CODICEARTCOLL", "ESTCODICEARTCOLL", "STATUS", "CLIENTE", "UNITADIVENDITA"};
// The joined list serves as both the INSERT columns and the SELECT columns, so the order here is
// free and a name added here is copied too. CODICEARTICOLO and ESTENSIONECODICE must stay out,
// because the statement already names them with the new values.
const char* const CampiDistinta[] = {"NRIGA", "CODICECOMPONENTE", "ESTENSIONECODICECOMP", "QUANTITACOMPONENTE",
                                     "DESCRIZIONECOMPONENTE", "PREZZO", "SECONDADESCRIZIONE", "UDM", "NOSTAMPAFT"};

QString elenco(const char* const* campi, size_t n)
{
    QStringList l;
    for (size_t i = 0; i < n; ++i) l << QString::fromLatin1(campi[i]);
    return l.join(QLatin1Char(','));
}

// Rows of ANAMAG with this code and extension (an empty one matches NULL),
// seen by a freshly restarted auxiliary transaction.
qint64 contaArticoli(plat::Transaction& tr, plat::Database& db, const QString& where, const ParametriSql& par)
{
    // A transaction left open by an earlier call may not see what other users have committed
    // since, so it is ended before counting. The new one is still open on return; the next call or
    // DuplicaArticolo ends it.
    if (tr.inTransaction()) tr.commit();
    tr.start();
    plat::Query q(&db, &tr);
    ImpostaIstruzione(q, QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE ") + where, par);
    q.open();
    return q.eof() ? 0 : q.field(0)->asInt64();
}

// Turns an empty text into NULL and passes other values through: "" is written as NULL, while a
// quantity of 0 stays 0.
QVariant nulloSeVuoto(const plat::Field& f)
{
    if (f.isNull()) return QVariant();
    const QVariant v = f.value();
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) return QVariant();
    return v;
}

} // namespace

// Builds the INSERT ... SELECT for one article row. The map replaces a column's source with an SQL
// expression, inserted as text and not bound: {"CODICE", ":CODICE"} puts the parameter where the
// column name would stand. Columns without an entry are copied from the source, so a caller that
// leaves out ID would copy the source's ID as well.
QString TestoCopiaAnaMag(const QString& condizioneSorgente, const std::map<QString, QString>& valori)
{
    QStringList colonne{QStringLiteral("ID"), QStringLiteral("CODICE"), QStringLiteral("ESTENSIONE")};
    for (const char* c : CampiAnaMag) colonne << QString::fromLatin1(c);
    colonne << QStringLiteral("DATACREAZIONE") << QStringLiteral("DATAULTIMAMODIFICA");
    QStringList scelte;
    // Both lists are built in the same order, since INSERT ... SELECT pairs them by position.
    for (const QString& c : colonne) {
        const auto v = valori.find(c);
        scelte << (v == valori.end() ? c : v->second);
    }
    // The three texts are filled in by a single arg call, so a percent sign inside one of them is
    // not taken for a placeholder.
    return QStringLiteral("INSERT INTO ANAMAG (%1) SELECT %2 FROM ANAMAG WHERE %3")
        .arg(colonne.join(QLatin1Char(',')), scelte.join(QLatin1Char(',')), condizioneSorgente);
}

// Returns the ID of the committed copy, or 0 when nothing was copied. Messages are shown here, so
// the caller needs only the number.
qint64 DuplicaArticolo(TMagForm& f)
{
    if (f.ListaVuota()) {
        plat::messageDlg(QStringLiteral("Nessun articolo selezionato"), plat::MsgType::Warning, plat::mbOK);
        return 0;
    }
    TTabXForm* ctx = f.Contesto();
    TFrameMagEdit1* fr = f.FrameMagEdit1_1;
    plat::Transaction& aux = fr->Transazione2;
    const qint64 idSorgente = f.QueryMag.fieldByName(QStringLiteral("ID")).asInt64();
    // The list row may be older than the table, so the source is counted again by ID before the
    // user is asked for anything.
    if (contaArticoli(aux, ctx->IBDatabase1, QStringLiteral("ID=:ID"), {{QStringLiteral("ID"), idSorgente}}) == 0) {
        plat::messageDlg(QStringLiteral("Il record selezionato è già stato cancellato da un altro utente"), plat::MsgType::Warning,
                         plat::mbOK);
        return 0;
    }
    const QString codSorgente = f.QueryMag.fieldByName(QStringLiteral("CODICE")).asString();
    const QString estSorgente = f.QueryMag.fieldByName(QStringLiteral("ESTENSIONE")).asString();

    // The new code and extension, asked again while the pair is taken.
    QString codice = codSorgente, est = estSorgente;
    // The first round proposes the source's own pair, which is already taken, so confirming it
    // unchanged brings the warning and another round. Later rounds start from what was last
    // entered. Cancel leaves before anything has been written.
    for (;;) {
        TInsCodForm d(&f, f.DM());
        d.RadioTipoArticolo->hide();
        for (QWidget* w : {static_cast<QWidget*>(d.ButtonComponiCodice), static_cast<QWidget*>(d.ButtonDeriva),
                           static_cast<QWidget*>(d.ButtonAssemblaCodici)})
            w->hide();
        d.setWidth(240);
        d.EditCodice->setText(codice);
        d.EditEstensione->setText(est);
        if (d.showModal() != plat::mrOk) return 0;
        // The converted texts, not the raw ones, are both tested for duplicates and stored, so the
        // check and the insert agree.
        codice = ApiceAcuto(d.EditCodice->text());
        est = ApiceAcuto(d.EditEstensione->text());
        // COALESCE makes a blank extension equal to NULL: entering A1 with no extension collides
        // with a row A1/NULL, but not with A1/B.
        if (contaArticoli(aux, ctx->IBDatabase1, QStringLiteral("CODICE=:CODICE AND COALESCE(ESTENSIONE,'')=:ESTENSIONE"),
                          {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), est}})
            == 0)
            break;
        plat::messageDlg(QStringLiteral("Attenzione: Codice/Estensione già usati"), plat::MsgType::Warning, plat::mbOK);
    }
    if (aux.inTransaction()) aux.commit();

    // A missing extension has two forms: NULL in ANAMAG, ANAMAG2 and DISTLAV, but the text "0" in
    // DISTINT. A blank entry therefore gives NULL here and "0" in estDistinta, while "B" gives "B"
    // in both.
    const QVariant estCopia = est.isEmpty() ? QVariant() : QVariant(est);
    const QString estDistinta = est.isEmpty() ? QStringLiteral("0") : est;
    const QString estDistintaSorgente = estSorgente.isEmpty() ? QStringLiteral("0") : estSorgente;
    plat::Transaction& tr = ctx->IBTransaction1;
    // Declared outside the try so that the catch block can still hand over the last statement and
    // its parameters.
    QString sql;
    ParametriSql par;
    qint64 nuovoId = 0;
    try {
        // The transaction may already be running. In that case the commit or rollback below also
        // covers what was pending in it.
        tr.startIfNeeded();
        plat::Statement st(&ctx->IBDatabase1, &tr);
        // Stores the statement before running it, so that a failing one is the one reported.
        auto esegui = [&](const QString& testo, ParametriSql p) {
            sql = testo;
            par = std::move(p);
            ImpostaIstruzione(st, sql, par);
            st.execute();
        };
        bool ok = false;
        // The ID is drawn before the insert because ANAMAG and ANAMAG2 must share it and the
        // caller needs it back. A value that doesn't convert to a number throws, which leads to
        // the rollback.
        nuovoId = ctx->ValoreGeneratore(QStringLiteral("IDANAMAGCOUNTER")).toLongLong(&ok);
        if (!ok) throw std::runtime_error("IDANAMAGCOUNTER non disponibile");
        // Besides the key, only the dates differ from the source: creation becomes today and last
        // modification is emptied.
        esegui(TestoCopiaAnaMag(QStringLiteral("CODICE=:SORGENTE AND COALESCE(ESTENSIONE,'')=:ESTSORGENTE"),
                                {{QStringLiteral("ID"), QStringLiteral(":NUOVOID")},
                                 {QStringLiteral("CODICE"), QStringLiteral(":CODICE")},
                                 {QStringLiteral("ESTENSIONE"), QStringLiteral(":ESTENSIONE")},
                                 {QStringLiteral("DATACREAZIONE"), QStringLiteral("CURRENT_DATE")},
                                 {QStringLiteral("DATAULTIMAMODIFICA"), QStringLiteral("NULL")}}),
               {{QStringLiteral("NUOVOID"), nuovoId}, {QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estCopia},
                {QStringLiteral("SORGENTE"), codSorgente}, {QStringLiteral("ESTSORGENTE"), estSorgente}});
        const QString campiDist = elenco(CampiDistinta, std::size(CampiDistinta));
        // Both %1 marks receive the same column list. A source without parts list rows inserts
        // nothing and is no error.
        esegui(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO,ESTENSIONECODICE,%1) SELECT :CODICE,:ESTENSIONE,%1 "
                              "FROM DISTINT WHERE CODICEARTICOLO=:SORGENTE AND ESTENSIONECODICE=:ESTSORGENTE")
                   .arg(campiDist),
               {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estDistinta},
                {QStringLiteral("SORGENTE"), codSorgente}, {QStringLiteral("ESTSORGENTE"), estDistintaSorgente}});
        QStringList c2;
        // ANAMAG2 continues the numbering of ANAMAG, which holds 1 to 6: these loops add
        // CLASSIFICAZIONE7 to 16 and INFO7 to 16, twenty columns.
        for (int n = 7; n <= 16; ++n) c2 << QStringLiteral("CLASSIFICAZIONE%1").arg(n);
        for (int n = 7; n <= 16; ++n) c2 << QStringLiteral("INFO%1").arg(n);
        esegui(QStringLiteral("INSERT INTO ANAMAG2 (ID,CODICE,ESTENSIONE,%1) SELECT :NUOVOID,:CODICE,:ESTENSIONE,%1 "
                              "FROM ANAMAG2 WHERE ID=:SORGENTE")
                   .arg(c2.join(QLatin1Char(','))),
               {{QStringLiteral("NUOVOID"), nuovoId}, {QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estCopia},
                {QStringLiteral("SORGENTE"), idSorgente}});

        // The steps in sequence order, each under a new id, with their
        // components.
        plat::Query fasi(&ctx->IBDatabase1, &tr);
        // In SQL a comparison with NULL is never true, so a blank extension needs IS NULL. The
        // parameter is added only together with the condition that names it.
        ParametriSql parFasi{{QStringLiteral("SORGENTE"), codSorgente}};
        QString condFasi = QStringLiteral("ESTENSIONECODICE IS NULL");
        if (!estSorgente.isEmpty()) {
            condFasi = QStringLiteral("ESTENSIONECODICE=:ESTSORGENTE");
            parFasi.emplace_back(QStringLiteral("ESTSORGENTE"), estSorgente);
        }
        ImpostaIstruzione(fasi, QStringLiteral("SELECT ID,SEQUENZA,CODICELAVORAZIONE,NOTE,UTENSILI,CHECKFINE FROM DISTLAV "
                                               "WHERE CODICEARTICOLO=:SORGENTE AND ") + condFasi + QStringLiteral(" ORDER BY SEQUENZA"),
                          parFasi);
        fasi.open();
        plat::Query comp(&ctx->IBDatabase1, &tr);
        while (!fasi.eof()) {
            bool okFase = false;
            // Components refer to their step by ID, so a copied step needs its own. If source step
            // 40 becomes 90, the components read with IDDISTLAV 40 are written with 90, and the
            // source keeps its own.
            const qint64 idFase = ctx->ValoreGeneratore(QStringLiteral("IDDISTLAVCOUNTER")).toLongLong(&okFase);
            if (!okFase) throw std::runtime_error("IDDISTLAVCOUNTER non disponibile");
            esegui(QStringLiteral("INSERT INTO DISTLAV (ID,CODICEARTICOLO,ESTENSIONECODICE,SEQUENZA,CODICELAVORAZIONE,NOTE,UTENSILI,CHECKFINE) "
                                  "VALUES (:ID,:CODICE,:ESTENSIONE,:SEQUENZA,:LAVORAZIONE,:NOTE,:UTENSILI,:CHECKFINE)"),
                   {{QStringLiteral("ID"), idFase}, {QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estCopia},
                    {QStringLiteral("SEQUENZA"), nulloSeVuoto(fasi.fieldByName(QStringLiteral("SEQUENZA")))},
                    {QStringLiteral("LAVORAZIONE"), nulloSeVuoto(fasi.fieldByName(QStringLiteral("CODICELAVORAZIONE")))},
                    {QStringLiteral("NOTE"), nulloSeVuoto(fasi.fieldByName(QStringLiteral("NOTE")))},
                    {QStringLiteral("UTENSILI"), nulloSeVuoto(fasi.fieldByName(QStringLiteral("UTENSILI")))},
                    {QStringLiteral("CHECKFINE"), nulloSeVuoto(fasi.fieldByName(QStringLiteral("CHECKFINE")))}});
            // One query object serves all the steps, so it is closed before it gets the next
            // step's statement.
            comp.close();
            ImpostaIstruzione(comp, QStringLiteral("SELECT SEQUENZA,CODICECOMPONENTE,ESTENSIONECODICECOMP,QUANTITA,PERCSCARTO "
                                                   "FROM DISTART WHERE IDDISTLAV=:IDDISTLAV ORDER BY SEQUENZA"),
                              {{QStringLiteral("IDDISTLAV"), fasi.fieldByName(QStringLiteral("ID")).asInt64()}});
            comp.open();
            while (!comp.eof()) {
                esegui(QStringLiteral("INSERT INTO DISTART (IDDISTLAV,SEQUENZA,CODICECOMPONENTE,ESTENSIONECODICECOMP,QUANTITA,PERCSCARTO) "
                                      "VALUES (:IDDISTLAV,:SEQUENZA,:COMPONENTE,:ESTCOMP,:QUANTITA,:SCARTO)"),
                       {{QStringLiteral("IDDISTLAV"), idFase},
                        {QStringLiteral("SEQUENZA"), comp.fieldByName(QStringLiteral("SEQUENZA")).value()},
                        {QStringLiteral("COMPONENTE"), comp.fieldByName(QStringLiteral("CODICECOMPONENTE")).asString()},
                        {QStringLiteral("ESTCOMP"), nulloSeVuoto(comp.fieldByName(QStringLiteral("ESTENSIONECODICECOMP")))},
                        {QStringLiteral("QUANTITA"), nulloSeVuoto(comp.fieldByName(QStringLiteral("QUANTITA")))},
                        {QStringLiteral("SCARTO"), nulloSeVuoto(comp.fieldByName(QStringLiteral("PERCSCARTO")))}});
                comp.next();
            }
            comp.close();
            fasi.next();
        }
        // The step cursor runs on the same transaction as the inserts, so it is closed before the
        // commit. This single commit makes the article and its dependent rows visible together.
        fasi.close();
        tr.commitRetaining();
    } catch (const std::exception& e) {
        // Rollback and error saving have separate guards, so a failure in either still lets the
        // message appear and 0 be returned.
        try { if (tr.inTransaction()) tr.rollbackRetaining(); } catch (const std::exception&) {}
        try { SalvaErroreSql(sql, par); } catch (const std::exception&) {}
        plat::messageDlg(QStringLiteral("Errore interno durante la duplicazione dell'articolo:\n") + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK);
        return 0;
    }
    return nuovoId;
}

// The list is refreshed whether or not a copy was made.
void FrameMagEdit1_1Duplica1Click(TMagForm& f)
{
    const qint64 copia = DuplicaArticolo(f);
    // The copy's own ID: the newest ID may be another user's article.
    QVariant id = copia > 0 ? QVariant(copia) : QVariant();
    // With no copy to stand on, the highest ID in ANAMAG is used, read in a short transaction of
    // its own. On an empty table MAX gives NULL and the ID stays invalid.
    if (!id.isValid()) {
        TTabXForm* ctx = f.Contesto();
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        plat::Query q(&ctx->IBDatabase1, &tr);
        q.setSql(QStringLiteral("SELECT MAX(ID) AS MAX_ID FROM ANAMAG"));
        q.open();
        if (!q.eof() && !q.field(0)->isNull()) id = q.field(0)->asInt64();
        q.close();
        tr.commit();
    }
    // Search and selection are cancelled before the list is reopened, since either could leave out
    // the article it should stand on. RiapriLista comes last because it takes the ID.
    f.Griglia->AnnullaRicerca();
    f.AggiornaClick();
    if (f.Contesto()->ValoreTabX(QStringLiteral("ForzaOrdIDDescAnaMag"), false) == QStringLiteral("1")) f.ForzaOrdinamentoID();
    if (f.SelezioneAttiva()) f.AnnullaSelezioneClick();
    f.RiapriLista(id);
}

} // namespace warf
