#pragma once
// Page-layout scripts: a text file beside the program that changes a page
// (or a window) without a new build. It creates controls on the page
// ([OggettiNew]), hides, shows, moves and resizes existing ones
// ([OggettiStandard]) and sets a few of their properties, the binding of a
// data-aware control to a data source and a column included
// ([ProprietaOggettiStandard]). Controls are found by their object name,
// without regard to case.
//
// Line format: name "(" content ")"; content fields separated by ";".
// Attributes: P panel number (parent becomes the target's "PANEL" + n), L T
// W H (n, "+n", "-n"), V0 hide, V1 show, D0 permits P L T W H on an existing
// control, S window state of a form (1 normal, 2 minimised, 3 maximised).
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace warf {

class TFormaXFScript {
public:
    // The target is the page (or window) whose children the script works
    // on; created controls are its children and live as long as it does.
    TFormaXFScript(QWidget* target, const QString& nomeFile);

    // When the file exists: creates the new controls, applies the standard
    // ones, then the properties, each reading its section anew. Nothing
    // happens without the file. A malformed number, a bad or used name, or
    // any failure while applying raises std::runtime_error at that line:
    // what came before stays applied, nothing after it is.
    void Applica();

    void CreaOggettiNuovi();
    void ApplicaOggettiStandard();
    void ApplicaProprieta();

    // The lines of the section (every occurrence of its header).
    QStringList LeggiSezione(const QString& sezione) const;
    // The n-th ";" field of the text, from 1; empty past the end.
    static QString EstraiCampo(const QString& testo, int n);
    // The text after the first occurrence of the key letter up to the next
    // ";" or the end; null when the letter does not occur.
    static QString ValoreAttributo(const QString& chiave, const QString& attributi);
    QWidget* TrovaPannello(const QString& valore) const;
    QObject* TrovaComponente(const QString& nome) const;
    // "CLBACKGROUND" (any case): true, the display-only colour; else the
    // window colour.
    static bool DecodificaColore(const QString& nome);

    QString NomeFile;
    QWidget* Target;

private:
    void applicaGeometria(QWidget* w, const QString& attributi, bool conPannello);
};

} // namespace warf
