#pragma once
// The grid part of a quick-rows page: the rows a document has stored in its
// rows table, read straight from the database into a configurable grid
// (the user's layout kept per situation, the grid's own searches by
// function key), under a top panel with the read-only banner. The page of
// each kind adds its own buttons to the panel and handles their clicks; the
// grid switches them on and off: all of them with the page, and those that
// write also by the document's read-only state.
#include <QList>
#include <QString>
#include <QWidget>

#include "platform/db/Query.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace warf {

class TDataModuleLert;
class TTabXForm;
class TZynGrid;

class TGrigliaTestoRapido : public QWidget {
    Q_OBJECT
public:
    explicit TGrigliaTestoRapido(QWidget* parent = nullptr);
    ~TGrigliaTestoRapido() override;

    // Set by the window before the grid is set up.
    TTabXForm** SlotContesto = nullptr;
    TDataModuleLert* ModuloDocumenti = nullptr;

    QWidget* PanelTop = nullptr;
    QLabel* LabelSolaLettura = nullptr;
    TZynGrid* GridTesto = nullptr;
    plat::Query QueryTesto;

    // A button of the page, after the ones added before it and ahead of the
    // banner (or at the end of `pannello`'s layout, a panel of the page);
    // `scrive` buttons are also off while the document is read-only.
    QPushButton* AggiungiPulsante(const QString& testo, const QString& nome, bool scrive, QWidget* pannello = nullptr);
    // The panel's layout, for what a page puts after the banner.
    QHBoxLayout* LayoutPanelTop() const { return layoutTop_; }

    // Binds the query to the company archive and its main transaction and
    // the grid to the user's layout of the table under the situation.
    void InizializzaGriglia(const QString& tabella, int situazione);
    // Shows the rows of the document (none with an empty ID), standing on
    // the row numbered `nriga` when given. Raises plat::DbError.
    void CaricaRighe(const QString& id, const QString& nriga = QString());
    const QString& IdDocumento() const { return id_; }
    const QString& Tabella() const { return tabella_; }
    // The number of rows shown (0 with the query closed).
    int RigheMostrate();
    // Every button; the window turns them on when the page is shown.
    void AbilitaControlli(bool abilita);
    // The writing buttons only (off for a read-only document), with the
    // reason in the banner.
    void ControlliSolaLettura(bool abilita, const QString& motivo = QString());
    bool SolaLettura() const { return !scritturaAbilitata_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void primaDiAprire();
    void primaDiChiudere();
    void aggiornaPulsanti();

    struct Pulsante {
        QPushButton* b;
        bool scrive;
    };
    QList<Pulsante> pulsanti_;
    QHBoxLayout* layoutTop_ = nullptr;
    QString id_, tabella_;
    bool ricerca_ = false;
    bool abilitati_ = true, scritturaAbilitata_ = true;
};

} // namespace warf
