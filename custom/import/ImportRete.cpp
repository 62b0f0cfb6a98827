/*
 * Runs the import of a ";" file into whichever of three tables the window's class name selects. A
 * fixed list describes each import as data: target table, sample header and the mapping from file
 * fields to columns. The window picks its row of that list when it is built, and the sample line,
 * the table name and the INSERT are then taken from it. The run walks the file line by line
 * through the base window's helpers and ends with the counts of rows added and excluded.
 */
#include "custom/import/ImportRete.h"

#include <stdexcept>

#include "framework/db/AmbitoScrittura.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"

namespace warf {

namespace {

// A commission written with the decimal comma.
QString virgolaInPunto(const QString& v)
{
    QString t = v;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

// An agent column: quote to "´", cut to its width, empty as NULL.
TColonnaImport agente(const char* colonna, int campo, int larghezza = 0)
{
    return {colonna, campo, larghezza, true, true};
}

} // namespace

const std::vector<TMembroRete>& MembriRete()
{
    // Built at the first call and kept to the end of the program, so the reference a window holds
    // in Membro stays good.
    static const std::vector<TMembroRete> m{
        {"TImpZoneForm", "ZONE", "Codice;Descrizione;Descrizione1;Agente",
         {
             // One text names the zone in both columns; the file's
             // description is not kept.
             {"CODICE", 1},
             {"DESCRIZIONE", 1},
             {"DESCRIZIONE1", 3, 40, true},
             {"AGENTE", 4, 0, false, true},
         }},
        {"TImpAgentiForm", "AGENTI",
         "CODICE;DESCRIZIONE;RAGSOC;INDIRIZZO;CAP;CITTA;PROVINCIA;PROVVIGIONE;ZONA1;ZONA2;ZONA3;RAGGRUPPAMENTO;\"PASSWORD\";"
         "USERNAME;EMAIL;BLOCCO;CLASSIFICAZIONE1;CLASSIFICAZIONE2",
         {
             {"CODICE", 1},
             agente("DESCRIZIONE", 2, 20),
             agente("RAGSOC", 3, 64),
             agente("INDIRIZZO", 4, 32),
             agente("CAP", 5, 5),
             agente("CITTA", 6, 32),
             agente("PROVINCIA", 7, 20),
             {"PROVVIGIONE", 8, 0, false, true, SegnapostoVuoto::Nessuno, virgolaInPunto},
             agente("ZONA1", 9),
             agente("ZONA2", 10),
             agente("ZONA3", 11),
             agente("RAGGRUPPAMENTO", 12),
             // The portal password, as the company's other secrets.
             {"PASSWORD", 13, 32, true, true, SegnapostoVuoto::Nessuno, nullptr, "AGENTI.PASSWORD"},
             agente("USERNAME", 14, 32),
             agente("EMAIL", 15, 128),
             agente("BLOCCO", 16),
             agente("CLASSIFICAZIONE1", 17, 20),
             agente("CLASSIFICAZIONE2", 18, 20),
         }},
        {"TImpClassZonaAgeForm", "CLASSZONAAGE", "Classificazione;Zona;Agente",
         {
             {"CLASSIFICAZIONE", 1},
             {"ZONA", 2},
             {"AGENTE", 3},
         }},
    };
    return m;
}

// Finds the row by an exact, case-sensitive match on the class name. An unknown name throws, so
// building a window with a class absent from the list fails instead of importing into a wrong
// table.
const TMembroRete& MembroRete(const QString& classe)
{
    for (const TMembroRete& m : MembriRete())
        if (classe == QLatin1String(m.classe)) return m;
    throw std::out_of_range("import sconosciuto");
}

TImportReteForm::TImportReteForm(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent)
    : TFinestraImport(slotDataModule, strumento, false, true, parent), Membro(MembroRete(QString::fromLatin1(strumento.classe)))
{
}

QStringList TImportReteForm::RigheCampione() const { return {QString::fromLatin1(Membro.intestazione)}; }

QString TImportReteForm::TabellaAzzera() const { return QString::fromLatin1(Membro.tabella); }

void TImportReteForm::Importa(const QString& file, int n, TInfoElabForm& info)
{
    Riepilogo(QStringLiteral("Inizio importazione"));
    // The column names here and the values for each line come from the same list, Membro.colonne,
    // so the two stay in step; the text is built once, since it does not change from line to line.
    const QString sql = TestoInserimento(QString::fromLatin1(Membro.tabella), NomiColonne(Membro.colonne));
    int k = 0, aggiunti = 0, esclusi = 0;
    TImportazioneCSV cornice = Cornice(file, n);
    cornice.Elabora = [&](const QStringList& campi, int riga) {
        // Counted before the write, so refused rows move the progress on too.
        Avanza(info, ++k, n);
        // A refused row only misses the count of added ones; the handler still returns true, so
        // the lines after it are read.
        if (Scrivi(sql, ValoriColonne(Membro.colonne, campi), esclusi, riga, QString::fromLatin1(Membro.tabella))) ++aggiunti;
        return true;
    };
    const TEsitoImportazioneCSV esito = cornice.Esegui();
    Concludi(info, esito,
             {QStringLiteral("- Record aggiunti: ") + QString::number(aggiunti),
              QStringLiteral("- Record esclusi per errore interno: ") + QString::number(esclusi)});
}

TFinestraModulo* CreaImportRete(TDataModuleBase** slot, const TStrumentoCliente& s) { return new TImportReteForm(slot, s); }

} // namespace warf
