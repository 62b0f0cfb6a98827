/*
 * Creates warehouse articles from lines that name a brand, a season, a model and a size class, one
 * for each pairing of a linked variant with an operative size. The same line routine serves two
 * passes: a check that writes nothing, counts the articles and logs problems, then a write that
 * inserts the missing ones. The write measures its progress against the total left by the check,
 * so both must run on the same object, check first. The window reads the file into memory, runs
 * both passes in one transaction of its own and commits only when the write succeeds.
 */
#include "custom/kelv/CreaArtDaModelli.h"

#include <QDate>
#include <cmath>

#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
QString tra(const QString& v) { return QStringLiteral("\"") + v + QStringLiteral("\""); }
} // namespace

// Reads the settings once, so they hold for both passes. Collega[n] says whether list n+2 must be
// linked to the entry chosen in list n+1: CollegaClass1 set to "1" makes the season depend on the
// brand, CollegaClass4 the size class on the variant.
TCreaArtDaModelli_ElaboraFile::TCreaArtDaModelli_ElaboraFile(TDataModuleWarf& magazzino, plat::Database& db,
                                                             plat::Transaction& tr)
    : Archivio(db), Transazione(tr), liste_(db, tr)
{
    TTabXForm* ctx = magazzino.Contesto();
    for (int n = 0; n < 4; ++n) Collega[n] = ctx->ValoreTabX(QStringLiteral("CollegaClass%1").arg(n + 1), false) == QLatin1String("1");
    TipoComposizione = magazzino.ValoreStdCompSeriali();
    UdmDefault = ctx->ValoreTabX(QStringLiteral("UDMDefault"), false);
    CodIvaDefault = ctx->ValoreTabX(QStringLiteral("CodIvaDefault"), false);
}

TCreaArtDaModelli_ElaboraFile::~TCreaArtDaModelli_ElaboraFile() = default;

// Looks up one name in classification 1 to 5, the number becoming part of the table name. The
// parent restricts the search only when collegata is true and is otherwise ignored. If several
// rows match, the first one returned is taken.
bool TCreaArtDaModelli_ElaboraFile::cerca(int lista, const QString& valore, bool collegata, int padre, TClassifModello& r)
{
    QString sql = QStringLiteral("SELECT CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2 FROM CLASSIFICAZIONE%1 WHERE DESCRIZIONE = :DESCRIZIONE")
                      .arg(lista);
    ParametriSql p{{QStringLiteral("DESCRIZIONE"), valore}};
    if (collegata) {
        sql += QStringLiteral(" AND CODICECOLLEGAMENTO = :CODICECOLLEGAMENTO");
        p.emplace_back(QStringLiteral("CODICECOLLEGAMENTO"), QString::number(padre));
    }
    plat::Statement& s = liste_.Istruzione(sql, p);
    s.execQuery();
    const bool trovata = !s.eof();
    // Emptied before the result is known, so a miss cannot leave the previous entry in a variable
    // the caller uses again, as the variant loop does with its size class.
    r.Azzera();
    if (trovata) r.Imposta(s.field(0).asInteger(), s.field(1).asString(), s.field(2).asString(), s.field(3).asString());
    s.close();
    return trovata;
}

// Counts and logs a problem and returns false every time, so a caller can report and leave in one
// statement.
bool TCreaArtDaModelli_ElaboraFile::errore(int numero, const QString& messaggio)
{
    ++RigheErrate;
    if (Log) Log(QStringLiteral("Riga ") + QString::number(numero) + QStringLiteral(": ") + messaggio);
    return false;
}

// Handles one line in either pass. Three variants and a size class of four sizes make 12 articles,
// each looked for in the archive and, in the write pass, inserted if absent. The first problem
// ends the line, but articles it has already inserted stay in the transaction until the caller
// rolls back.
bool TCreaArtDaModelli_ElaboraFile::ElaboraRiga(const QString& riga, int numero)
{
    const QStringList f = CampiModelli(riga);
    const char* const mancanti[4] = {"Marchio non valorizzato", "Stagione non valorizzata", "Modello non valorizzato",
                                     "Taglia non valorizzata"};
    // value() gives an empty text for a field that is not there, so a short line is reported as a
    // missing value; after this loop f[0] to f[3] can be indexed freely.
    for (int i = 0; i < 4; ++i)
        if (f.value(i).isEmpty()) return errore(numero, QString::fromUtf8(mancanti[i]));
    TClassifModello g, s, m, t;
    if (!cerca(1, f[0], false, 0, g)) return errore(numero, QStringLiteral("Marchio ") + tra(f[0]) + QStringLiteral(" non riconosciuto"));
    if (!cerca(2, f[1], Collega[0], g.Codice, s))
        return errore(numero, QStringLiteral("Stagione ") + tra(f[1]) + QStringLiteral(" non riconosciuta"));
    if (!cerca(3, f[2], Collega[1], s.Codice, m))
        return errore(numero, QStringLiteral("Modello ") + tra(f[2]) + QStringLiteral(" non riconosciuto"));
    std::vector<TClassifModello> varianti;
    {
        // The condition on CODICE gives the optional AND below something to attach to. Without the
        // link setting, every variant of the table is taken, whatever the model.
        QString sql = QStringLiteral("SELECT CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2 FROM CLASSIFICAZIONE4 WHERE CODICE IS NOT NULL");
        ParametriSql p;
        if (Collega[2]) {
            sql += QStringLiteral(" AND CODICECOLLEGAMENTO = :CODICECOLLEGAMENTO");
            p.emplace_back(QStringLiteral("CODICECOLLEGAMENTO"), QString::number(m.Codice));
        }
        sql += QStringLiteral(" ORDER BY DESCRIZIONE");
        plat::Statement& q = liste_.Istruzione(sql, p);
        // The variants are copied out and the query closed before the loop that follows, which
        // runs other queries through the same liste_.
        for (q.execQuery(); !q.eof(); q.next()) {
            TClassifModello v;
            v.Imposta(q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString());
            varianti.push_back(v);
        }
        q.close();
    }
    if (varianti.empty()) return errore(numero, QStringLiteral("Nessuna variante collegata al modello ") + tra(f[2]));
    // The ID is drawn from the generator inside the statement. Generators stand outside
    // transactions, so a rollback leaves gaps in the numbers, which is harmless as long as nothing
    // expects them to be consecutive.
    const QString inserimento = QStringLiteral(
        "INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, TIPOARTICOLO, DESCRIZIONE1, CLASSIFICAZIONE1, CLASSIFICAZIONE2, "
        "CLASSIFICAZIONE3, CLASSIFICAZIONE4, CLASSIFICAZIONE5, UDM, CODIVA, DATACREAZIONE, DATAULTIMAMODIFICA, STATUS) "
        "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), :CODICE, :ESTENSIONE, 'F', :DESCRIZIONE1, :C1, :C2, :C3, :C4, :C5, :UDM, :CODIVA, "
        ":OGGI, :OGGI, 0)");
    bool ivaNumero = false;
    // The VAT code is used only if the whole setting reads as an integer: " 22 " gives 22, while
    // an empty or lettered one leaves ivaNumero false and the column NULL.
    const int iva = CodIvaDefault.trimmed().toInt(&ivaNumero);
    for (const TClassifModello& v : varianti) {
        const QString codice = ComponiProductCode(TipoComposizione, g, s, m, v);
        if (codice.isEmpty()) return errore(numero, QStringLiteral("Impossibile comporre un Product Code"));
        // Looked up again for each variant, because with Collega[3] set the size class must be
        // linked to that very variant.
        if (!cerca(5, f[3], Collega[3], v.Codice, t)) return errore(numero, QStringLiteral("Taglia non riconosciuta"));
        // Needs the size class just found, so it cannot move above the look-up. The check pass
        // does not use the text and skips it.
        const QString descrizione = Scrittura ? ComponiDescrizione(TipoComposizione, g, s, m, v, t).left(50) : QString();
        const QStringList taglie = liste_.Taglie(f[3]);
        if (taglie.isEmpty()) return errore(numero, QStringLiteral("Nessuna taglia operativa collegata alla class.5 ") + tra(f[3]));
        for (const QString& taglia : taglie) {
            if (Scrittura) {
                ++posizione_;
                // Existing articles move the position too, just as the check counted them in the
                // total: the 30th of 120 gives 25. A total of zero gives 100 and avoids the
                // division.
                const int p = totale_ > 0 ? int(std::lround(100.0 * posizione_ / totale_)) : 100;
                // Records the percentage while reporting it, so the callback runs only when the
                // whole number changes.
                if (p != ultima_ && Avanzamento) Avanzamento(ultima_ = p);
            } else {
                // Counted before the archive is asked, so the total includes articles that exist
                // already; the window relies on this when it compares the two counts.
                ++ArticoliIndividuati;
            }
            // Asked again in the write pass, where it also sees the rows this transaction has
            // inserted. Two lines leading to the same article therefore create it once, and the
            // second counts as existing.
            plat::Statement& e = liste_.Istruzione(
                QStringLiteral("SELECT COUNT(*) AS TOT FROM ANAMAG WHERE CODICE = :CODICE AND ESTENSIONE = :ESTENSIONE"),
                {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), taglia}});
            e.execQuery();
            const bool esiste = !e.eof() && e.field(0).asInt64() > 0;
            e.close();
            if (esiste) {
                ++ArticoliEsistenti;
                if (!Scrittura && Log)
                    Log(QStringLiteral("Riga ") + QString::number(numero) + QStringLiteral(": Product code ") + tra(codice) +
                        QStringLiteral(", est. ") + tra(taglia) + QStringLiteral(" esiste già"));
                continue;
            }
            // The check pass ends here for an article not yet in the archive; nothing below runs
            // without Scrittura.
            if (!Scrittura) continue;
            // A database refusal becomes a logged problem with its code and size, which in the
            // write pass stops the run. Other exceptions go up to the caller.
            try {
                plat::Statement& i = liste_.Istruzione(
                    inserimento, {{QStringLiteral("CODICE"), codice},
                                  {QStringLiteral("ESTENSIONE"), taglia},
                                  {QStringLiteral("DESCRIZIONE1"), descrizione},
                                  {QStringLiteral("C1"), f[0]},
                                  {QStringLiteral("C2"), f[1]},
                                  {QStringLiteral("C3"), f[2]},
                                  {QStringLiteral("C4"), v.Descrizione},
                                  {QStringLiteral("C5"), f[3]},
                                  {QStringLiteral("UDM"), UdmDefault.isEmpty() ? QVariant() : QVariant(UdmDefault)},
                                  {QStringLiteral("CODIVA"), ivaNumero ? QVariant(iva) : QVariant()},
                                  {QStringLiteral("OGGI"), QDate::currentDate()}});
                i.execQuery();
                i.close();
                ++ArticoliCreati;
            } catch (const plat::DbError& x) {
                return errore(numero, QStringLiteral("Fallito inserimento cod. ") + tra(codice) + QStringLiteral(", est. ") +
                                          tra(taglia) + QStringLiteral(":\r\n") + x.text());
            }
        }
    }
    return true;
}

bool TCreaArtDaModelli_ElaboraFile::righe(const QStringList& righe)
{
    ArticoliEsistenti = ArticoliCreati = RigheErrate = 0;
    // Kept when writing, since it is the total that the progress of the write pass is measured
    // against.
    if (!Scrittura) ArticoliIndividuati = 0;
    posizione_ = 0;
    // Below any real percentage, so that a first value of 0 is reported too.
    ultima_ = -1;
    bool riuscita = true;
    int numero = 0;
    for (const QString& r : righe) {
        // Blank lines are skipped but still numbered, so the logged numbers keep to positions in
        // the list.
        ++numero;
        if (r.trimmed().isEmpty()) continue;
        if (!ElaboraRiga(r, numero)) {
            riuscita = false;
            // The check goes on after a bad line, to log problems from the whole file in one go;
            // the write stops, as its work will be rolled back anyway.
            if (Scrittura) break;
        }
        if (!Scrittura && Avanzamento) {
            const int p = int(std::lround(100.0 * numero / std::max<qsizetype>(righe.size(), 1)));
            if (p != ultima_) Avanzamento(ultima_ = p);
        }
    }
    return riuscita;
}

bool TCreaArtDaModelli_ElaboraFile::Verifica(const QStringList& r)
{
    Scrittura = false;
    totale_ = int(r.size());
    const bool esito = righe(r);
    // A file of blank lines raises no problem, yet it is refused here because there would be
    // nothing to create.
    if (ArticoliIndividuati == 0) {
        if (Log) Log(QStringLiteral("Nessun articolo individuato"));
        return false;
    }
    return esito;
}

// Neither commits nor rolls back: on false the articles inserted before the problem are still in
// the transaction, and the caller must discard them.
bool TCreaArtDaModelli_ElaboraFile::Esegui(const QStringList& r)
{
    Scrittura = true;
    totale_ = ArticoliIndividuati;
    return righe(r);
}

} // namespace warf

// ---------------------------------------------------------------- the window's run


#include "custom/kelv/FormImportaClassKELV.h"
#include "documents/core/lert/DMLert.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/FileCSV.h"
#include "framework/util/Testo.h"

namespace warf {

namespace {
QString conta(int n) { return FormattaNumeroFormato(QStringLiteral("###,##0"), double(n)); }

// The file's lines; a line that is not UTF-8 is read in the Windows code page.
bool leggiRighe(const QString& nome, QStringList& righe, QString& errore)
{
    try {
        TFileCSVRead f;
        f.NomeFile = nome;
        f.Windows1252SeNonUtf8 = true;
        for (f.Apri(); !f.Fine; f.Successiva()) {
            QStringList campi;
            for (int i = 0; i < f.NumeroCampi(); ++i) campi << f.Campo(i);
            // Joined back with ";" because ElaboraRiga takes a whole line and splits it itself.
            righe << campi.join(QLatin1Char(';'));
        }
        return true;
    } catch (const ErroreIO& e) {
        // The list may already hold the lines read before the failure, so on false the caller must
        // not use it.
        errore = e.text();
        return false;
    }
}
} // namespace

void TFormImportaClassKELV::ButtonCreaArtDaModelliClick()
{
    if (InCorso() || !ModificaConsentita()) return;
    const QString file = Scegli();
    if (file.isEmpty()) return;
    MemoImport->clear();
    QStringList righe;
    QString errore;
    // The whole file is in memory before the transaction opens, so a read error needs no rollback
    // and both passes see the same lines.
    if (!leggiRighe(file, righe, errore)) {
        Errore(errore);
        return;
    }
    Occupato([&] {
        const auto avanzamento = Avanzamento(QStringLiteral("Analisi file"));
        TInfoElabForm& info = *avanzamento;
        plat::Transaction tr(&Archivio());
        // Set before start(), which uses them. Concurrency gives both passes one stable view of
        // the data; nowait makes a lock conflict fail at once instead of hanging the window.
        tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        TCreaArtDaModelli_ElaboraFile p(*ModuloDocumenti().ModuloMagazzino, Archivio(), tr);
        p.Log = [this](const QString& r) { Log(r); };
        p.Avanzamento = [&info](int v) { info.Avanza(v); };
        info.repaint();
        // One bad line is enough to refuse the file, and at this point nothing has been written.
        if (!p.Verifica(righe)) {
            info.hide();
            Avviso(QStringLiteral("Elaborazione non consentita") +
                   (p.RigheErrate > 0 ? QStringLiteral("\nAnomalie riscontrate: ") + conta(p.RigheErrate) : QString()));
            return;
        }
        const int individuati = p.ArticoliIndividuati;
        // With 12 articles identified and 12 existing, the write pass would insert nothing, so it
        // is not started.
        if (individuati == p.ArticoliEsistenti) {
            info.hide();
            Informazione(QStringLiteral("Tutti gli articoli individuati (") + conta(individuati) +
                         QStringLiteral(") sono già presenti in anagrafica di magazzino"));
            return;
        }
        info.Label1->setText(QStringLiteral("Acquisizione file"));
        info.BarraProgresso->setValue(0);
        const bool riuscita = p.Esegui(righe);
        info.hide();
        if (!riuscita) {
            // Undoes the articles of the lines before the failed one too, so a file is acquired
            // whole or not at all.
            tr.rollback();
            Errore(QStringLiteral("Elaborazione fallita"));
            return;
        }
        tr.commit();
        QString m = QStringLiteral("Elaborazione completata\nArticoli individuati: ") + conta(individuati);
        // Esegui resets and recounts the existing articles, so this figure comes from the write
        // pass and includes repeats within the file.
        if (p.ArticoliEsistenti > 0) m += QStringLiteral("\nArticoli già esistenti: ") + conta(p.ArticoliEsistenti);
        if (p.ArticoliCreati > 0) m += QStringLiteral("\nArticoli creati: ") + conta(p.ArticoliCreati);
        Informazione(m);
    });
}

// The four fields are named in the order ElaboraRiga reads them, f[0] to f[3]; a change of layout
// has to be made in both places.
QString TFormImportaClassKELV::TestoHelpModelli()
{
    return QStringLiteral(
        "Questa elaborazione permette l'acquisizione di un file con il seguente tracciato:\n"
        "Marchio;Stagione;Modello;Taglia\n"
        "(classificazione 1, classificazione 2, classificazione 3 e classificazione 5).\n"
        "I valori devono essere già codificati nelle classificazioni. Per ogni riga vengono individuate le varianti "
        "(classificazione 4) collegate alle prime tre e, per ogni product code così individuato, vengono create in "
        "anagrafica le taglie della taglia operativa collegata alla classificazione 5.");
}

void TFormImportaClassKELV::ButtonCreaArtDaModelliHelpClick() { Informazione(TestoHelpModelli()); }

} // namespace warf
