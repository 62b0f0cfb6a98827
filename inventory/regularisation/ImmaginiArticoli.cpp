/*
 * Finds the articles whose pictures are absent from disk and renames upper-case picture
 * extensions. A search runs in a fixed order: Prepara takes and empties the work table, Elenca
 * fills it in one transaction, and Mostra reads the committed rows in another. The search object
 * keeps its hold on the table until it is destroyed, after the query window has closed. The
 * extension conversion is separate: it touches only the folder and the codes it is given, not the
 * database.
 */
#include "inventory/regularisation/ImmaginiArticoli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TabelleLavoro.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/ui/Messages.h"
#include "query/IBLQuery.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Elenca's INSERT and the messages of Prepara spell this name out themselves, so a new name has to
// be changed there too.
const QString kArtNoImg = QStringLiteral("ARTNOIMG");

// Serves both halves of the INSERT ... SELECT in Elenca, bare for the target columns and with "A."
// for the source ones, so the six classes line up in the same order.
QString classificazioni(const QString& alias)
{
    QStringList c;
    for (int n = 1; n <= 6; ++n) c << alias + QStringLiteral("CLASSIFICAZIONE%1").arg(n);
    return c.join(QStringLiteral(", "));
}

void messaggio(const QString& testo, QWidget* w)
{
    plat::messageDlg(testo, plat::MsgType::Custom, plat::mbOK, 0, w);
}

// A transaction of the search's own on the company archive: it sees what
// the table's own short transactions committed.
void avviaLettura(plat::Transaction& tr)
{
    // With rec_version a read takes the last committed version of a row that someone else is
    // changing, and with nowait a lock conflict fails at once instead of hanging the window.
    tr.params = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    tr.start();
}

void chiudi(plat::Transaction& tr)
{
    // Called while another exception may be on its way out: an error of the rollback is swallowed
    // here so that it cannot replace the first one. After a commit there is nothing to do.
    try {
        if (tr.inTransaction()) tr.rollback();
    } catch (...) {
        tr.forceEnd();
    }
}

} // namespace

TableDecl DichiarazioneArtNoImg()
{
    TableDecl t;
    t.name = kArtNoImg;
    t.columns = {{QStringLiteral("CODICE"), QStringLiteral("VARCHAR(30)"), true, QString()},
                 {QStringLiteral("DESCRIZIONE"), QStringLiteral("VARCHAR(50)"), false, QString()}};
    for (int n = 1; n <= 6; ++n)
        t.columns.push_back({QStringLiteral("CLASSIFICAZIONE%1").arg(n), QStringLiteral("VARCHAR(10)"), false, QString()});
    // One row per code is all the key admits, which is why the INSERT in Elenca takes a single
    // extension.
    t.primaryKey = {QStringLiteral("CODICE")};
    return t;
}

QString FileImmaginePrincipale(const CartelleImmagini& c, const QString& codice)
{
    return c.principale + TDataModuleWarf::EscapeNomeFile(codice) + QStringLiteral(".jpg");
}

QString FileImmagineProvvisoria(const CartelleImmagini& c, const QString& codice)
{
    // Without a provisional folder both paths are the same file. SoloProvvisoria then matches no
    // code, and NessunaImmagine selects the same codes as SenzaPrincipale.
    if (c.provvisoria.isEmpty()) return FileImmaginePrincipale(c, codice);
    return c.provvisoria + TDataModuleWarf::EscapeNomeFile(codice) + QStringLiteral(".jpg");
}

bool DaElencare(CondizioneImmagine condizione, bool principale, bool provvisoria)
{
    switch (condizione) {
    case CondizioneImmagine::NessunaImmagine: return !principale && !provvisoria;
    case CondizioneImmagine::SenzaPrincipale: return !principale;
    case CondizioneImmagine::SoloProvvisoria: return !principale && provvisoria;
    }
    // Reached only by a value outside the enumeration, which lists nothing.
    return false;
}

TRicercaArticoliSenzaImmagine::TRicercaArticoliSenzaImmagine(TTabXForm& contesto, QWidget* finestra)
    : ctx_(contesto), finestra_(finestra)
{
}

TRicercaArticoliSenzaImmagine::~TRicercaArticoliSenzaImmagine()
{
    // Runs on every way out of a search, an exception in Elenca or Mostra included. The pointer is
    // null when Prepara was not called.
    if (tabella_) tabella_->Libera();
}

bool TRicercaArticoliSenzaImmagine::Prepara(const CartelleImmagini& cartelle)
{
    tabella_ = std::make_unique<TTabellaLavoro>(ctx_.IBDatabase1, DichiarazioneArtNoImg(), qint16(ctx_.NumUtente));
    QString testo;
    // The hold comes before the table is looked at or emptied; the other way round, this run could
    // wipe rows that another user is still viewing.
    if (!tabella_->Occupa(testo)) {
        plat::messageDlg(testo, plat::MsgType::Warning, plat::mbOK, 0, finestra_);
        return false;
    }
    bool esiste = false;
    try {
        // A failed check counts as a missing table, so the run goes on to Crea, whose own failure
        // is shown.
        esiste = tabella_->Esiste();
    } catch (const std::exception&) {
    }
    if (esiste) {
        try {
            tabella_->Svuota();
        } catch (const std::exception&) {
            messaggio(QStringLiteral("Impossibile azzerare tabella ARTNOIMG"), finestra_);
        }
    } else {
        try {
            tabella_->Crea();
        } catch (const std::exception&) {
            messaggio(QStringLiteral("Impossibile creare tabella ARTNOIMG"), finestra_);
        }
    }
    // Checked last, so a search refused for want of a folder has already emptied the table.
    if (cartelle.principale.isEmpty()) {
        messaggio(QStringLiteral("Nessun percorso immagini impostato"), finestra_);
        return false;
    }
    return true;
}

int TRicercaArticoliSenzaImmagine::Elenca(const CartelleImmagini& cartelle, CondizioneImmagine condizione,
                                          const FiltroRicercaImmagini& filtro)
{
    plat::Database& db = ctx_.IBDatabase1;
    plat::Transaction tr(&db);
    avviaLettura(tr);
    int elencati = 0;
    try {
        QStringList codici;
        {
            // The whole code list is read and the statement closed before the first insert, so no
            // cursor on ANAMAG stays open during the disk checks.
            plat::Statement s(&db, &tr);
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT DISTINCT CODICE FROM ANAMAG WHERE STATUS IS NULL OR STATUS = :ST "
                                             "ORDER BY CODICE"),
                              {{QStringLiteral("ST"), filtro.stato.toInt()}});
            for (s.execQuery(); !s.eof(); s.next())
                if (!s.field(0).isNull()) codici << s.field(0).asString();
            s.close();
        }
        // One row per code, the first by extension: a code whose
        // extensions differ in description or classes is still listed.
        QString sql = QStringLiteral("INSERT INTO ARTNOIMG (CODICE, DESCRIZIONE, ") + classificazioni(QString()) +
                      QStringLiteral(") SELECT FIRST 1 A.CODICE, A.DESCRIZIONE1, ") +
                      classificazioni(QStringLiteral("A.")) + QStringLiteral(" FROM ANAMAG A");
        // COD must stay the first parameter: the loop below rewrites p[0] for each code, while the
        // warehouse and opening added later keep their values.
        ParametriSql p{{QStringLiteral("COD"), QString()}};
        if (filtro.soloConGiacenza) {
            // The join is by extension as well as code, so a code counts when at least one of its
            // extensions has stock, and the row listed is the first of those. COALESCE lets null
            // extensions match each other, which a plain = would not.
            sql += QStringLiteral(" JOIN PROGMAG P ON P.MAGAZZINO = :MAG AND P.IDAPERTURA = :IDAP AND P.CODICE = A.CODICE "
                                  "AND COALESCE(P.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '') "
                                  "AND P.QUANTITAPRESENTE > 0");
            p.push_back({QStringLiteral("MAG"), filtro.magazzino});
            p.push_back({QStringLiteral("IDAP"), filtro.idApertura});
        }
        sql += QStringLiteral(" WHERE A.CODICE = :COD ORDER BY A.ESTENSIONE NULLS FIRST");
        plat::Statement ins(&db, &tr);
        for (const QString& codice : codici) {
            const bool principale = QFileInfo::exists(FileImmaginePrincipale(cartelle, codice));
            const bool provvisoria = QFileInfo::exists(FileImmagineProvvisoria(cartelle, codice));
            // The disk decides first; a code that has its pictures costs no SQL.
            if (!DaElencare(condizione, principale, provvisoria)) continue;
            p[0].second = codice;
            try {
                ImpostaIstruzione(ins, sql, p);
                ins.execQuery();
                // An insert can succeed with no row, for instance when the stock filter finds
                // nothing for the code, and such a code is not counted.
                if (ins.rowsAffected() > 0) ++elencati;
                ins.close();
            } catch (const std::exception&) {
                // A code that cannot be listed is left out; the others go on.
                ins.close();
            }
        }
        // Mostra reads in a transaction of its own and sees these rows only once they are
        // committed.
        tr.commit();
    } catch (...) {
        chiudi(tr);
        throw;
    }
    return elencati;
}

void TRicercaArticoliSenzaImmagine::Mostra()
{
    if (OnMostra) {
        OnMostra(kArtNoImg);
        return;
    }
    plat::Database& db = ctx_.IBDatabase1;
    plat::Transaction tr(&db);
    avviaLettura(tr);
    try {
        plat::Table t(&db, &tr);
        t.setTableName(kArtNoImg);
        t.open();
        const QString lavoro = ctx_.GetV(QStringLiteral("DirectoryLavoro"));
        TIBLQueryForm f(finestra_, t, ctx_.GetV(QStringLiteral("BinDir")), lavoro, ctx_.Ditta, db, ctx_.NumUtente);
        // The table is open while the query form is being built and closed before the window is
        // shown. The transaction lasts until the window closes and is then rolled back, as this
        // method writes nothing itself.
        t.close();
        f.DirectoryLavoro = lavoro;
        f.EseguiSubito = true;
        f.showModal();
    } catch (...) {
        chiudi(tr);
        throw;
    }
    chiudi(tr);
}

void CercaArticoliSenzaImmagine(TTabXForm& contesto, QWidget* finestra, const std::function<void(const QString&)>& onMostra,
                                CondizioneImmagine condizione, const FiltroRicercaImmagini& filtro)
{
    const CartelleImmagini cartelle{contesto.GetV(QStringLiteral("PercorsoImmagini")),
                                    contesto.GetV(QStringLiteral("PercorsoImmagini2"))};
    // A local object on purpose of its lifetime: it outlives the modal window opened by Mostra,
    // and with it the hold on the table. The count from Elenca is not used, so the window opens on
    // an empty result too.
    TRicercaArticoliSenzaImmagine ricerca(contesto, finestra);
    ricerca.OnMostra = onMostra;
    if (!ricerca.Prepara(cartelle)) return;
    ricerca.Elenca(cartelle, condizione, filtro);
    ricerca.Mostra();
}

EsitoConversioneJpg ConvertiEstensioniJpg(const QString& cartella, const QStringList& codici,
                                          const std::function<void(int, int)>& avanza)
{
    EsitoConversioneJpg r;
    QString base = cartella;
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    // The folder is listed once, before any rename, so files renamed during the run do not come
    // round again under their new names.
    const QStringList voci = QDir(base).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                  QDir::Name);
    const int totale = int(codici.size());
    for (int i = 0; i < totale; ++i) {
        // Called before the code is worked on, with a count from 0: for 200 codes the last call
        // passes 199, and the caller has to show completion itself.
        if (avanza) avanza(i, totale);
        ++r.articoli;
        const QString prefisso = codici[i] + QLatin1Char('.');
        for (const QString& voce : voci) {
            if (!voce.startsWith(prefisso)) continue;
            // The code itself is the name, up to the last dot.
            if (voce.lastIndexOf(QLatin1Char('.')) != prefisso.size() - 1) continue;
            // Files already named ".jpg" count as found too, but neither as converted nor with a
            // line in the summary. For code "AB" the entry "AB.C.jpg" is not counted: its last dot
            // is at 4, not at 2, so it belongs to code "AB.C".
            ++r.trovati;
            // Taken from the dot onwards, so the dot is part of the comparisons below, which are
            // case-sensitive: ".Jpg" is reported, not renamed.
            const QString estensione = voce.mid(prefisso.size() - 1);
            if (estensione == QLatin1String(".jpg")) continue;
            if (estensione != QLatin1String(".JPG")) {
                r.righe << QStringLiteral("Trovato file \"") + voce + QStringLiteral("\" (non convertito)");
                continue;
            }
            const QString vecchio = base + voce;
            const QString nome = base + codici[i];
            const QString intermedio = nome + QStringLiteral(".jpg_");
            const QString nuovo = nome + QStringLiteral(".jpg");
            // A lower-case file beside it stays as it is: renaming over it
            // would lose one of the two pictures.
            if (QFileInfo::exists(nuovo) || !QFile::rename(vecchio, intermedio)) {
                r.righe << QStringLiteral("Fallita rinominazione file \"") + vecchio + QStringLiteral("\" in \"") +
                               intermedio + QString::fromUtf8("\" (1° step)");
                // Leaves only this code's remaining entries; the next code is still processed.
                break;
            }
            if (!QFile::rename(intermedio, nuovo)) {
                r.righe << QStringLiteral("Fallita rinominazione file \"") + intermedio + QStringLiteral("\" in \"") +
                               nuovo + QString::fromUtf8("\" (2° step)");
                // The file now bears the ".jpg_" name, which the line just added gives in full so
                // that it can be found.
                break;
            }
            ++r.convertiti;
        }
    }
    return r;
}

} // namespace warf
