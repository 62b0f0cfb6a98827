#pragma once
// The print of a saved instalment query ("&Stampa" of the instalment
// window): the query's instalments copied into a session of their own, the
// bank data of the customers' bills compared with their masters, the print
// request built on the session in the header's layout and handed to the
// report library, and the session deleted again, whatever happened. No
// lock is kept and nothing goes back to the live instalments.
//
// Layouts (the header's TIPOREPORT): 1 "Report/Scadenze.LST", 2
// "Report/ScadenzeNote.LST", 4 "Report/ScadenzeBonifici.LST", all paged
// with a total per page and a grand total, and 3 "Report/ScadenzeTotali.LST",
// the amounts per due date; under the program's "BinDir".
#include <QDate>
#include <QString>

class QWidget;

namespace warf {

class TDataModuleScadPagF;
class TIntScadForm;
class TStZynStampa;
class TTabXForm;

// A company name on two lines of 32 columns: wrapped after a blank, tab,
// hyphen or full stop (a blank just after a full line also breaks it; a
// word longer than a line stays whole); blanks at the start of the second
// line are left out, and whatever would go beyond it is dropped. A name
// that fits gives an empty second line.
void DividiRagioneSociale(const QString& nome, QString& primaRiga, QString& secondaRiga);

// The rows of a page of the list layouts: `righe` (15 when it is no
// number), less `offset` (4 when it is no number) for the layouts with
// notes and for transfers (2, 4); never below 1.
int RighePerPaginaScadenze(const QString& righe, const QString& offset, int tipoReport);

// What a print takes from the header and the company settings.
struct TParametriStampaScadenze {
    int Tipo = 0;                 // 0 customers, 1 suppliers
    QString Titolo;
    QDate DataStampa;             // the date printed
    int TipoReport = 1;           // 1 list, 2 with notes, 3 totals, 4 transfers
    bool NoteCreditoDetr = false; // credit notes count negatively
    int RighePerPagina = 15;
    bool RiportaData = false, RiportaTotaleParz = false, RiportaTotale = false;
    bool Alternativo = false;     // customers: the alternative payer's name and address
    QString BinDir, TabTempDir;

    // The header's date unless it is empty or the company always prints
    // today's ("IntScadSt_TipoData" "Odierna").
    static QDate Data(const QDate& dataTestata, const QString& tipoData);
    // The current header of the window and the company settings as they
    // are now.
    static TParametriStampaScadenze Leggi(TIntScadForm& form);
};

// The layout file of a print.
QString ReportStampaScadenze(const TParametriStampaScadenze& p);

// The print request of the totals per due date: one header holding one row
// per due date of the session's rows not absorbed by a group.
void StampaTotali(TTabXForm& ctx, qint64 sessione, const TParametriStampaScadenze& p, TStZynStampa& stampa);
// The print request of a list layout: the session's rows not absorbed by a
// group whose party is in the master, in session order, in pages of
// RighePerPagina rows, each page with its total, the grand total among the
// constants.
void StampaElenco(TTabXForm& ctx, qint64 sessione, const TParametriStampaScadenze& p, TStZynStampa& stampa);

// The differences between the bank data of the session's bills and their
// customers' masters, listed in the warning window ("Chiudi" only) when
// there are any.
void IntScad_VerificaDatiStampa(TDataModuleScadPagF** modulo, qint64 sessione, QWidget* owner);

// Builds the request for the header's layout and hands it to the report
// library; raises what the library or the reads raise.
void IntScad_StampaScadenze(TIntScadForm& form, qint64 sessione);

// The command on the window's current header.
void StampaScadenze(TIntScadForm& form);
// Gives the window its "&Stampa" command.
void CollegaStampaScadenze(TIntScadForm& form);

} // namespace warf
