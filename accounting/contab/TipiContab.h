#pragma once
// The small enumerations of the accounting subsystem and their conversions
// to and from the values the tables store.
#include <QString>
#include <stdexcept>

namespace warf {

// Level of a chart-of-accounts row (PCONTI.TIPO 1, 2, 3); tcTutti: any.
enum TTipoConto { tcMastro, tcConto, tcSottoconto, tcTutti };
// VAT settlement period: none (""), monthly ("M"), quarterly ("T").
enum TTipoLiqIva { tliNessuna, tliMensile, tliTrimestrale };
// Kind of a print header row of INTSTMP.
enum TTipoIntestazioneStampa {
    tisNessuna,
    tisRegistriIva,
    tisBilanci,
    tisLibroGiornale,
    tisLiquidazioneIva,
    tisPartitari,
    tisIvaAnnuale
};
// Person kind of a causal or registration (stored 0, 1, 2).
enum TCliFor { cfCliente = 0, cfFornitore = 1, cfNessuno = 2 };
// Program that opens an exported file (PERCORSIPROGRAMMI.PROGRAMMA).
enum TProgramma { prExcel = 1, prWord = 2, prNotepad = 3, prNotepadPlus = 4 };

// 1, 2, 3 for the three levels, -1 for tcTutti.
qint16 TipoContoToInt(TTipoConto tipo);
// 1, 2, 3 give the three levels; every other number tcTutti.
TTipoConto IntToTipoConto(qint16 valore);

void TipoLiqIvaToStr(TTipoLiqIva tipo, QString& testo);
// "M" and "T"; any other text tliNessuna.
TTipoLiqIva StrToTipoLiqIva(const QString& testo);

void TipoIntestazioneStampaToStr(TTipoIntestazioneStampa tipo, QString& testo);
// An unrecognised text gives tisNessuna.
TTipoIntestazioneStampa StrToTipoIntestazioneStampa(const QString& testo);

// "EXCEL", "WORD", "NOTEPAD", "NOTEPADPLUS"; empty for any other value.
QString NomeProgramma(int programma);

// A failure of an accounting operation told to the user in its own words
// (the writer, the protocol assignment, the program paths).
class ErroreContabilita : public std::runtime_error {
public:
    explicit ErroreContabilita(const QString& testo) : std::runtime_error(testo.toStdString()), testo_(testo) {}
    const QString& testo() const { return testo_; }

private:
    QString testo_;
};

// The text to show for an error of the accounting windows: an accounting
// error's, a failed write's or an engine error's own text, a warning's, or
// the exception's message.
QString TestoErroreContabilita(const std::exception& e);

} // namespace warf
