// The articles of a master file: one per size of each line, decoded from
// the line's serial (Kelv modes) or taken from its columns (QY modes).
#include <QVariant>
#include <cmath>

#include "custom/kelv/FormImportaClassKELV.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/ImportazioneCSV.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "warehouse/data/Prezzi.h"

namespace warf {

namespace {
// Bounds count from 1 and both ends are included: 5 to 8 is mid(4, 4). A serial that is too short
// gives a shorter or empty piece, not an error.
QString pezzo(const QString& s, int da, int a) { return s.mid(da - 1, a - da + 1); }
const QString kD = QStringLiteral("DESCRIZIONE");
// A size as the archive compares it, trailing blanks ignored; the article
// without a size (ESTENSIONE IS NULL, an empty size asked for) is a key of
// its own, which no stored size, not even an empty one, stands for.
const QString kSenzaTaglia(QChar(1));
// A size of "42  " gives "42", while an empty one gives the marker. The sizes read from the
// archive must go through the same rule, or the comparison would miss them.
QString chiaveTaglia(const QString& estensione) { return estensione.isEmpty() ? kSenzaTaglia : TogliSpaziFinali(estensione); }
} // namespace

// Reads the rows of one code once and returns the set of their sizes together with the third code
// they share, so the caller can test sizes in memory instead of querying for each.
TFormImportaClassKELV::ArticoliDelCodice TFormImportaClassKELV::articoliDelCodice(const QString& codice)
{
    ArticoliDelCodice a;
    plat::Statement& q = Liste().Istruzione(QStringLiteral("SELECT ESTENSIONE, CODICE3 FROM ANAMAG WHERE CODICE = :CODICE"),
                                            {{QStringLiteral("CODICE"), codice}});
    for (q.execQuery(); !q.eof(); q.next()) {
        const plat::Value e = q.field(0);
        // NULL is tested before the text is read, because NULL and a stored empty size must give
        // different keys.
        a.estensioni.insert(e.isNull() ? kSenzaTaglia : TogliSpaziFinali(e.asString()));
        // As "CODICE3 IS NOT NULL AND CODICE3 <> ''": the first one found.
        const QString c3 = q.field(1).asString();
        if (a.codice3.isEmpty() && !TogliSpaziFinali(c3).isEmpty()) a.codice3 = c3;
    }
    q.close();
    return a;
}

// Walks the classifications down from the serial: characters 1-2 for the group, 3-4 the season,
// 5-8 the model, 9-12 the variant, stopping at level finoA or at the first one missing below the
// group. Each is looked up under the code of the level above, so a variant found implies a model
// and a season. It does not imply a group, as the season is looked up even when the group is
// missing; a caller that needs the group must test it.
TFormImportaClassKELV::LivelliSeriale TFormImportaClassKELV::livelliCollegati(const QString& s, int finoA)
{
    LivelliSeriale l;
    TListeKelv& liste = this->Liste();
    l.gruppo = liste.Cerca(1, kD, pezzo(s, 1, 2), false);
    if (finoA < 2) return l;
    QString stagione = pezzo(s, 3, 4);
    // With "0" as the fourth character the season passes through the document module, which can
    // replace it; an empty result ends the walk with the group alone.
    if (s.size() >= 4 && s.at(3) == QLatin1Char('0')) ModuloDocumenti().RiconoscimentoStagioniVecchieKelv(s, stagione);
    if (stagione.isEmpty()) return l;
    l.stagione = liste.Cerca(2, kD, stagione, false,
                             l.gruppo ? TCollegamentoKelv::A(l.gruppo->Codice) : TCollegamentoKelv{TCollegamentoKelv::Nullo, {}});
    if (finoA < 3 || !l.stagione) return l;
    l.modello = liste.Cerca(3, kD, pezzo(s, 5, 8), false, TCollegamentoKelv::A(l.stagione->Codice));
    if (finoA < 4 || !l.modello) return l;
    l.variante = liste.Cerca(4, kD, pezzo(s, 9, 12), false, TCollegamentoKelv::A(l.modello->Codice));
    return l;
}

// Builds the code from up to 3 characters of the group, up to 4 of the season and characters 5-12
// of the serial as they stand: group "ABC", season "2024" and serial "1122MMMMVVVV" give
// "ABC2024MMMMVVVV". Model and variant are not looked up, so a code may come back for a serial
// whose description cannot be decoded. Empty means group or season was not found. One mode takes
// the serial's first 12 characters with no look-up.
QString TFormImportaClassKELV::DecodificaCodiceArticoloKELV(const QString& seriale)
{
    if (modoArticoli_ == ModoMasterfile::KelvGroup2244) return pezzo(seriale, 1, 12);
    const LivelliSeriale l = livelliCollegati(seriale, 2);
    if (!l.gruppo || !l.stagione) return QString();
    return l.gruppo->Descrizione1.left(3) + l.stagione->Descrizione1.left(4) + pezzo(seriale, 5, 8) + pezzo(seriale, 9, 12);
}

QString TFormImportaClassKELV::DecodificaDescrizioneKELV(const QString& seriale)
{
    // Testing the variant is enough, since the walk reaches it only through a model that was
    // found.
    const LivelliSeriale l = livelliCollegati(seriale, 4);
    if (!l.variante) return QString();
    return (l.modello->Descrizione1 + QLatin1Char(' ') + l.variante->Descrizione1).left(50);
}

QString TFormImportaClassKELV::DecodificaClassificazione2KELV(const QString& seriale)
{
    const LivelliSeriale l = livelliCollegati(seriale, 2);
    // The stored name, not the serial's two characters, because the walk may have replaced the
    // season before looking it up.
    return l.stagione ? l.stagione->Descrizione : QString();
}

QString TFormImportaClassKELV::DecodificaClassificazione3KELV(const QString& seriale)
{
    const LivelliSeriale l = livelliCollegati(seriale, 3);
    return l.modello ? l.modello->Descrizione : QString();
}

QString TFormImportaClassKELV::DecodificaClassificazione4KELV(const QString& seriale)
{
    const LivelliSeriale l = livelliCollegati(seriale, 4);
    return l.variante ? l.variante->Descrizione : QString();
}

// Creates the articles one line asks for, one for each size the code does not have yet, and
// returns false as soon as something needed is missing. Sizes already inserted by then are not
// undone here; the outcome of the transaction belongs to the caller. A line whose sizes all exist
// returns true and counts as imported.
bool TFormImportaClassKELV::BarcodeCodiceArtSerialeKELV2(const QString& s, const QString& t, const QString& ean,
                                                        const QString& descrizioneRiga, const QString& taglia)
{
    TDataModuleLert& dm = ModuloDocumenti();
    const ModoMasterfile modo = modoArticoli_;
    const bool kelv = ModoKelv(modo);
    // Chooses between this window's decoders and those of the document module; it matters in the
    // Kelv modes only.
    const bool proprio = CheckCollegaClass2AClass1->isChecked();
    QStringList taglie;
    QString codice;
    if (kelv) {
        if (t.isEmpty()) {
            Log(QStringLiteral("Taglia operativa mancate: ") + s);
            return false;
        }
        // One size code stands for a whole set of sizes, so a single line may create several
        // articles.
        taglie = Liste().Taglie(t);
        if (taglie.isEmpty()) {
            Log(QStringLiteral("Taglia operativa non trovata: ") + t);
            return false;
        }
        if (proprio) codice = DecodificaCodiceArticoloKELV(s);
        else dm.DecodificaCodiceArticoloKELV(s, codice);
        if (codice.isEmpty()) return false;
    } else {
        // The QY modes have a single size per line; the mode decides which of the two columns
        // holds it.
        const QString unica = modo == ModoMasterfile::QySoloTaglie ? t : taglia;
        if (unica.isEmpty()) {
            Log(QStringLiteral("Taglia mancate: ") + s);
            return false;
        }
        taglie << unica;
        // No decoding in these modes: the line's serial is itself the article code.
        codice = s;
    }
    // The code's articles, the run's own not yet committed included (two
    // serials of one article in a file create it once): their sizes, and the
    // third code they carry.
    const ArticoliDelCodice esistenti = articoliDelCodice(codice);
    QString codice3 = esistenti.codice3;
    for (const QString& estensione : taglie) {
        // Skipping what exists lets the same file be run again: with 40 and 41 stored and 40, 41,
        // 42 asked for, just 42 is created.
        if (esistenti.estensioni.contains(chiaveTaglia(estensione))) continue;
        // Drawn in the run's transaction: issued with the article it is for.
        if (codice3.isEmpty()) dm.DecodificaCodiceArticolo3KELV(codice, codice3, &Transazione());
        // Once found or drawn, the third code stays in the variable, so the remaining sizes of the
        // article share it.
        if (codice3.isEmpty()) return false;
        QString descrizione = descrizioneRiga;
        if (kelv) {
            if (proprio) descrizione = DecodificaDescrizioneKELV(s);
            else dm.DecodificaDescrizioneKELV(s, descrizione);
        }
        if (descrizione.isEmpty()) return false;
        QString c[4];
        if (kelv) {
            // The first classification comes from the document module even when the window's own
            // decoders are chosen.
            dm.DecodificaClassificazione1KELV(s, c[0]);
            if (c[0].isEmpty()) return false;
            if (proprio) c[1] = DecodificaClassificazione2KELV(s);
            else dm.DecodificaClassificazione2KELV(s, c[1]);
            if (c[1].isEmpty()) return false;
            // The document module's decoders need the levels already found, c[1] here and both
            // c[2] and c[1] below, so the order of these steps matters. The window's own ones walk
            // the serial again from the top.
            if (proprio) c[2] = DecodificaClassificazione3KELV(s);
            else dm.DecodificaClassificazione3KELV(s, c[1], c[2]);
            if (c[2].isEmpty()) return false;
            if (proprio) c[3] = DecodificaClassificazione4KELV(s);
            else dm.DecodificaClassificazione4KELV(s, c[2], c[1], c[3]);
            if (c[3].isEmpty()) return false;
        } else {
            // The QY modes take the names of all four levels from one walk, and here a missing
            // group refuses the line too.
            const LivelliSeriale l = livelliCollegati(s, 4);
            if (!l.gruppo || !l.stagione || !l.modello || !l.variante) return false;
            c[0] = l.gruppo->Descrizione, c[1] = l.stagione->Descrizione, c[2] = l.modello->Descrizione;
            c[3] = l.variante->Descrizione;
        }
        // The EAN is handed over in the QY modes only, where the line is about one size; a Kelv
        // line can cover several.
        if (!dm.CodificaInAnaMAg(codice, kelv ? QString() : ean, codice3, estensione, descrizione, c[0], c[1], c[2], c[3], t, s,
                                 !kelv))
            return false;
    }
    return true;
}

void TFormImportaClassKELV::ButtonCreaArticoliMasterfileClick()
{
    if (InCorso()) return;
    // Set before the run starts, because the decoders and the article routine read the mode from
    // this member and not from a parameter.
    modoArticoli_ = Modo();
    Esecuzione([&](const QString& file, int n) {
        // The run writes no list: each look-up of a group, season, model,
        // variant or size set is made once, the decoders' and the window's.
        TMemoriaDecodificheKelv memoria(ModuloDocumenti());
        // Turns the list memory off in its destructor, so the early return below and an exception
        // leave it off as well.
        struct Letture {
            TListeKelv& liste;
            explicit Letture(TListeKelv& l) : liste(l) { liste.RicordaLetture(true); }
            ~Letture() { liste.RicordaLetture(false); }
        } letture(Liste());
        Log(QStringLiteral("Inizio importazione file"));
        const auto info = Avanzamento(QStringLiteral("Importazione articoli"));
        int importati = 0, falliti = 0;
        const bool kelv = ModoKelv(modoArticoli_);
        if (!Passata(file, true, n, *info,
                     [&](const QString& riga, int) {
                         const TLineaArticoliMasterfile l = LeggiLineaArticoliMasterfile(riga, modoArticoli_);
                         if (BarcodeCodiceArtSerialeKELV2(l.Codice, l.TagliaOperativa, l.Ean, l.Descrizione, l.Taglia)) {
                             ++importati;
                         } else {
                             // A refused line does not stop the pass, so one run logs every
                             // refused serial it meets.
                             ++falliti;
                             Log(QStringLiteral("Errore interno durante l'importazione del seriale ") + l.Codice);
                         }
                     },
                     kelv ? QStringLiteral("Nessun articolo è stato creato: controllare il file e ripetere l'importazione.")
                          : QStringLiteral("Gli articoli delle righe precedenti sono stati creati; controllare il file e "
                                           "ripetere l'importazione.")))
            return;
        info->close();
        plat::Transaction& tr = Transazione();
        // A single refused line is enough to skip this commit and report the import as failed.
        if (falliti == 0) {
            // The retaining commit makes the articles permanent and keeps the transaction open for
            // later work in the window.
            if (tr.inTransaction()) tr.commitRetaining();
            Log(QStringLiteral("Articoli importati: ") + QString::number(importati));
            Informazione(QStringLiteral("Importazione completata"));
        } else {
            Annulla();
            // The QY modes kept the articles of their good lines.
            if (!kelv) Log(QStringLiteral("Articoli importati: ") + QString::number(importati));
            Log(QStringLiteral("Articoli falliti: ") + QString::number(falliti));
            Errore(QStringLiteral("Importazione fallita"));
        }
    });
}

} // namespace warf
