/*
 * Files a printed document in the company archive in two steps that share a path record. First a
 * policy (what kind of document), the settings and the document are turned into a folder and file
 * name, creating the date or party sub-folders on the way; then the file and its link to the
 * document are recorded in the database. A path that could not be composed stays empty, and
 * registering an empty path does nothing. The result of a registration carries the ids of the rows
 * it inserted, which is what the undo needs if the file is not written afterwards. All database
 * work runs on the context's main transaction, started on demand and kept open by retaining
 * commits and rollbacks.
 */
#include "printing/core/ArchivioDocumenti.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Builds a PDF policy. With fattura the closing words are already part of the message, the
// engine's text is left out and the failed statement is saved instead; without it the default
// ConTestoDatabase stays true, so the user sees message, engine text and closing on separate
// lines.
TPoliticaArchivio pdf(const char* prefisso, const char* tipo, bool data, bool fattura)
{
    TPoliticaArchivio p;
    p.Prefisso = QString::fromLatin1(prefisso);
    p.Estensione = QStringLiteral(".pdf");
    p.TipoCollegamento = QString::fromLatin1(tipo);
    p.OrganizzazioneData = data;
    if (fattura) {
        p.MessaggioErrore = QStringLiteral("Errore interno durante la storicizzazione del file PDF da generare. Elaborazione interrotta");
        p.ConTestoDatabase = false;
        p.SalvaErroreSql = true;
    } else {
        p.MessaggioErrore = QStringLiteral("Errore interno durante la storicizzazione del file PDF da generare.");
        p.Chiusura = QStringLiteral("Elaborazione interrotta");
    }
    return p;
}

// The folder without a trailing "/" and with "/" in place of "\".
QString cartella(QString c)
{
    // Backslashes go first so that a trailing one is also cut by the loop: "C:\Arch\" becomes
    // "C:/Arch". A lone "/" is kept.
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (c.size() > 1 && c.endsWith(QLatin1Char('/'))) c.chop(1);
    return c;
}

QString unisci(const QString& a, const QString& b)
{
    // An empty part adds no separator, so an empty partial path leaves the base folder unchanged.
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return a + QLatin1Char('/') + b;
}

// Blank text is stored as NULL; the lookup in DOCESTERNI therefore wraps PERCORSOPARZIALE in
// COALESCE.
QVariant testoONull(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

void avvia(TTabXForm* ctx)
{
    // The transaction may already be open, for instance after an earlier retaining commit, and is
    // then joined rather than started again.
    if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
}

} // namespace

const TPoliticaArchivio& PoliticaArchivioPDFDDT(bool carico)
{
    // Built once, on the first call; the returned reference stays usable until the program ends.
    static const TPoliticaArchivio uscita = pdf("DDT", "DDT", true, false);
    static const TPoliticaArchivio entrata = pdf("DDTcar", "DDTCar", true, false);
    return carico ? entrata : uscita;
}

const TPoliticaArchivio& PoliticaArchivioPDFFatture(bool acquisto)
{
    // With the date organisation off in the policy, these files go by party whatever the settings
    // say.
    static const TPoliticaArchivio vendita = pdf("fattura", "Fatture", false, true);
    static const TPoliticaArchivio acq = pdf("fattcar", "FattureCar", false, true);
    return acquisto ? acq : vendita;
}

const TPoliticaArchivio& PoliticaArchivioPDFOrdC()
{
    static const TPoliticaArchivio p = pdf("OrdC", "OrdC", false, true);
    return p;
}

const TPoliticaArchivio& PoliticaArchivioPDFCorr()
{
    static const TPoliticaArchivio p = pdf("Corr", "Corr", false, true);
    return p;
}

const TPoliticaArchivio& PoliticaArchivioPDFOrdF()
{
    static const TPoliticaArchivio p = pdf("OrdF", "OrdF", false, true);
    return p;
}

const TPoliticaArchivio& PoliticaArchivioCSVDDT()
{
    static const TPoliticaArchivio p = [] {
        // Starts from the transport note's PDF policy, so prefix and link kind are shared and the
        // two copies differ in name only by extension. Without a closing, the error text ends with
        // the engine's message.
        TPoliticaArchivio c = pdf("DDT", "DDT", true, false);
        c.Estensione = QStringLiteral(".csv");
        c.MessaggioErrore = QStringLiteral("Errore interno durante la storicizzazione del file CSV negli allegati");
        c.Chiusura.clear();
        return c;
    }();
    return p;
}

QString NomeFileArchivio(const TPoliticaArchivio& p, const TDocumentoArchivio& d, bool regolaNome)
{
    // "/" is written "_" as archives always had it; a "_" or "%" of the
    // number itself is written "%5F" or "%25", so that two numbers never
    // share a file ("A/15" and "A_15").
    QString numero;
    for (const QChar c : d.Numero.trimmed()) {
        if (c == QLatin1Char('/')) numero += QLatin1Char('_');
        else if (c == QLatin1Char('_')) numero += QStringLiteral("%5F");
        else if (c == QLatin1Char('%')) numero += QStringLiteral("%25");
        else numero += c;
    }
    // For prefix "DDT", year 2024 and extension ".pdf", number "A/15" gives "DDT2024_A_15.pdf" and
    // "A_15" gives "DDT2024_A%5F15.pdf".
    QString nome = p.Prefisso + d.Data.toString(QStringLiteral("yyyy")) + QLatin1Char('_') + numero;
    const QString ragSoc = d.RagSoc.trimmed();
    if (regolaNome && !ragSoc.isEmpty()) nome += QLatin1Char('_') + NormalizzaPerNomeFile(ragSoc);
    return nome + p.Estensione;
}

QStringList SottoCartelleArchivio(bool organizzazioneData, const TDocumentoArchivio& d)
{
    if (organizzazioneData)
        return {d.Data.toString(QStringLiteral("yyyy")), d.Data.toString(QStringLiteral("MM")), d.Data.toString(QStringLiteral("dd"))};
    const QString codice = d.CodiceSoggetto.trimmed();
    // Without a party code there is no sub-folder and the file lies directly in the partial path.
    if (codice.isEmpty()) return {};
    // A code is one folder name, whatever it holds.
    QString c = codice;
    c.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // These two names would mean the folder itself or its parent, not a sub-folder.
    if (c == QLatin1String(".") || c == QLatin1String("..")) c = QStringLiteral("_");
    return {c};
}

bool RiscriviFileArchivio(const QDate& dataDocumento, const QDate& oggi, const QString& offset)
{
    bool ok = false;
    int giorni = offset.trimmed().toInt(&ok);
    if (!ok) giorni = 0;
    // With offset 5, a document of 10 March is rewritten up to 15 March and no longer on the 16th.
    // With offset 0 only the document's own day counts, and a date in the future gives a negative
    // distance, which passes too.
    return dataDocumento.daysTo(oggi) <= giorni;
}

QString DescrizioneCollegamentoArchivio(const TDocumentoArchivio& d)
{
    QString numero = d.Numero.trimmed();
    numero.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("Data doc.: ") + d.Data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" Num. doc.: ") + numero;
}

TPercorsoArchivio ComponiPercorsoArchivio(TTabXForm* ctx, const TPoliticaArchivio& p, const TImpostazioniArchivio& imp,
                                          const TDocumentoArchivio& d, const QDate& oggi)
{
    // Filled in only after the last check, so every early return hands back a path for which
    // Valido() is false.
    TPercorsoArchivio r;
    if (!imp.Abilitato || !d.Data.isValid()) return r;
    bool ok = false;
    const int idBase = imp.IdPercorsoBase.trimmed().toInt(&ok);
    if (!ok) return r;
    QString base;
    try {
        avvia(ctx);
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
        s.setSql(QStringLiteral("SELECT PERCORSO FROM PERCORSIBASE WHERE ID = :ID"));
        s.setParam(QStringLiteral("ID"), idBase);
        s.execQuery();
        if (!s.eof()) base = s.fieldByName(QStringLiteral("PERCORSO")).asString().trimmed();
        s.close();
    } catch (const std::exception&) {
        return r;
    }
    if (base.isEmpty()) return r;
    QString dir = cartella(base);
    // Leading slashes are removed as well, so the partial path is always relative to the base and
    // is recorded that way.
    QString parziale = cartella(imp.PercorsoParziale.trimmed());
    while (parziale.startsWith(QLatin1Char('/'))) parziale.remove(0, 1);
    dir = unisci(dir, parziale);
    if (!QFileInfo(dir).isDir()) return r;
    // Date folders need both the policy and the setting; if either is off, the party's code is
    // used.
    for (const QString& sotto : SottoCartelleArchivio(p.OrganizzazioneData && imp.Organizzazione, d)) {
        // Both paths grow together: dir is the real folder, parziale what the row records. Base
        // "D:/arch", partial "ddt" and 5 March 2024 give "D:/arch/ddt/2024/03/05" and
        // "ddt/2024/03/05". mkdir makes one level at a time, so the order of the sub-folders
        // matters.
        dir = unisci(dir, sotto);
        parziale = unisci(parziale, sotto);
        if (!QFileInfo(dir).isDir() && !QDir().mkdir(dir)) return r;
    }
    const QString nome = NomeFileArchivio(p, d, imp.RegolaNome);
    const QString percorso = unisci(dir, nome);
    const bool esiste = QFileInfo::exists(percorso);
    if (esiste && !RiscriviFileArchivio(d.Data, oggi, imp.Offset)) return r;
    r.IdBase = idBase;
    r.Cartella = dir;
    r.Parziale = parziale;
    r.Nome = nome;
    r.Percorso = percorso;
    r.Esisteva = esiste;
    return r;
}

TRegistrazioneArchivio RegistraFileArchivio(TTabXForm* ctx, const TPoliticaArchivio& p, const TPercorsoArchivio& percorso,
                                            const TDocumentoArchivio& d)
{
    TRegistrazioneArchivio r;
    if (!percorso.Valido()) return r;
    QString sql;
    ParametriSql par;
    // Notes the statement and its values before running it, so that the handler below can save the
    // one that failed.
    auto esegui = [&](plat::Statement& s, const QString& testo, const ParametriSql& valori) {
        sql = testo;
        par = valori;
        ImpostaIstruzione(s, testo, valori);
        s.execQuery();
    };
    try {
        avvia(ctx);
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
        const QDateTime ora = QDateTime::currentDateTime();
        // 1. The file's row, by its place.
        esegui(s, QStringLiteral("SELECT FIRST 1 ID FROM DOCESTERNI WHERE PERCORSOBASE = :B AND NOMEFILE = :N "
                                 "AND COALESCE(PERCORSOPARZIALE, '') = :P ORDER BY ID + 0"),
               {{QStringLiteral("B"), percorso.IdBase}, {QStringLiteral("N"), percorso.Nome}, {QStringLiteral("P"), percorso.Parziale}});
        // An id of 0 stands for "no row found" and selects the insert below.
        if (!s.eof()) r.IdFile = s.fieldByName(QStringLiteral("ID")).asInt64();
        s.close();
        if (r.IdFile == 0) {
            // The id is drawn before the insert because the link and the undo need it too.
            // Generators are outside transaction control, so a rollback leaves a gap in the
            // numbering.
            esegui(s, QStringLiteral("SELECT GEN_ID(IDDOCESTERNICOUNTER, 1) AS V FROM RDB$DATABASE"), {});
            r.IdFile = s.fieldByName(QStringLiteral("V")).asInt64();
            s.close();
            esegui(s, QStringLiteral("INSERT INTO DOCESTERNI (ID, PERCORSOBASE, PERCORSOPARZIALE, NOMEFILE, DATAORAINSERIMENTO, "
                                     "OPERATOREINSERIMENTO, TIPO) VALUES (:ID, :B, :P, :N, :T, :U, 2)"),
                   {{QStringLiteral("ID"), r.IdFile}, {QStringLiteral("B"), percorso.IdBase},
                    {QStringLiteral("P"), testoONull(percorso.Parziale)}, {QStringLiteral("N"), percorso.Nome},
                    {QStringLiteral("T"), ora}, {QStringLiteral("U"), ctx->GetNumUser()}});
            // Set only for a new row, so that the undo never deletes a row that was there before.
            r.FileInserito = r.IdFile;
        } else {
            esegui(s, QStringLiteral("UPDATE DOCESTERNI SET DATAORAULTIMOAGGIORNAMENTO = :T, OPERATOREAGGIORNAMENTO = :U WHERE ID = :ID"),
                   {{QStringLiteral("T"), ora}, {QStringLiteral("U"), ctx->GetNumUser()}, {QStringLiteral("ID"), r.IdFile}});
        }
        // 2. The link to the document, once.
        esegui(s, QStringLiteral("SELECT COUNT(*) AS N FROM DOCESTERNICOLL WHERE IDDOCESTERNO = :F AND RIFCOLLEGAMENTO = :D "
                                 "AND TIPOCOLLEGAMENTO = :K"),
               {{QStringLiteral("F"), r.IdFile}, {QStringLiteral("D"), d.Id}, {QStringLiteral("K"), p.TipoCollegamento}});
        const bool collegato = s.fieldByName(QStringLiteral("N")).asInteger() > 0;
        s.close();
        if (!collegato) {
            // Lines are numbered per document and kind, across its files: the first link gets 1,
            // and after a highest line of 3 the next gets 4.
            esegui(s, QStringLiteral("SELECT COALESCE(MAX(NRIGA), 0) + 1 AS N FROM DOCESTERNICOLL WHERE RIFCOLLEGAMENTO = :D "
                                     "AND TIPOCOLLEGAMENTO = :K"),
                   {{QStringLiteral("D"), d.Id}, {QStringLiteral("K"), p.TipoCollegamento}});
            const int nriga = s.fieldByName(QStringLiteral("N")).asInteger();
            s.close();
            esegui(s, QStringLiteral("SELECT GEN_ID(IDDOCESTERNICOLLCOUNTER, 1) AS V FROM RDB$DATABASE"), {});
            const qint64 id = s.fieldByName(QStringLiteral("V")).asInt64();
            s.close();
            esegui(s, QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, IDDOCESTERNO, NRIGA, TIPOCOLLEGAMENTO, CODICECLIENTE, "
                                     "CODICEFORNITORE, RIFCOLLEGAMENTO, DESCRIZIONE) VALUES (:ID, :F, :R, :K, :C, :FO, :D, :DE)"),
                   {{QStringLiteral("ID"), id}, {QStringLiteral("F"), r.IdFile}, {QStringLiteral("R"), nriga},
                    {QStringLiteral("K"), p.TipoCollegamento}, {QStringLiteral("C"), testoONull(d.CodiceCliente)},
                    {QStringLiteral("FO"), testoONull(d.CodiceFornitore)}, {QStringLiteral("D"), d.Id},
                    {QStringLiteral("DE"), DescrizioneCollegamentoArchivio(d)}});
            r.CollegamentoInserito = id;
        }
        // Commits the whole main transaction, including changes already pending in it when this
        // was called.
        ctx->IBTransaction1.commitRetaining();
        r.Riuscita = true;
        return r;
    } catch (const std::exception&) {
        const QString testo = plat::exceptionText(std::current_exception());
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        if (p.SalvaErroreSql) SalvaErroreSql(sql, par);
        QString m = p.MessaggioErrore;
        if (p.ConTestoDatabase) m += QLatin1Char('\n') + testo;
        if (!p.Chiusura.isEmpty()) m += QLatin1Char('\n') + p.Chiusura;
        Errore(m);
        // A fresh result, not r: the ids gathered so far belong to rows just rolled back, and with
        // Riuscita false the undo ignores it.
        return TRegistrazioneArchivio{};
    }
}

void AnnullaRegistrazioneArchivio(TTabXForm* ctx, const TRegistrazioneArchivio& r)
{
    // Nothing to take back when the registration failed or found both the row and the link in
    // place.
    if (!r.Riuscita || (r.CollegamentoInserito == 0 && r.FileInserito == 0)) return;
    try {
        avvia(ctx);
        plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // The link goes first, because the next statement spares a file row that still has one. If
        // another document was linked to the file meanwhile, its row stays.
        if (r.CollegamentoInserito != 0) {
            ImpostaIstruzione(s, QStringLiteral("DELETE FROM DOCESTERNICOLL WHERE ID = :ID"), {{QStringLiteral("ID"), r.CollegamentoInserito}});
            s.execute();
        }
        if (r.FileInserito != 0) {
            ImpostaIstruzione(s, QStringLiteral("DELETE FROM DOCESTERNI WHERE ID = :ID AND NOT EXISTS "
                                                "(SELECT 1 FROM DOCESTERNICOLL C WHERE C.IDDOCESTERNO = :ID)"),
                              {{QStringLiteral("ID"), r.FileInserito}});
            s.execute();
        }
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception&) {
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
    }
}

} // namespace warf
