#pragma once
// The order movements register (MOVORD) of the current warehouse: the
// stock movements window's twin for the quantities that customers ordered
// and that were ordered from suppliers. The fulfilled and cancelled
// quantities, the document references, the registration and delivery dates
// belong to the document code and are never written here.
#include "warehouse/windows/movimenti/Movimenti.h"

namespace warf {

class TFrameMovOrdEdit1 : public TFrameMovimentiEdit1 {
    Q_OBJECT
public:
    TFrameMovOrdEdit1(const TSchemaMovimenti& schema, QWidget* parent = nullptr);
};

class TFrameMovOrdEdit2 : public TFrameMovimentiEdit2 {
    Q_OBJECT
public:
    TFrameMovOrdEdit2(const TSchemaMovimenti& schema, QWidget* parent = nullptr);
};

// The table, causals and fields of the order movements.
TSchemaMovimenti SchemaMovOrd();

class TMovOrdForm : public TFinestraMovimenti {
    Q_OBJECT
public:
    explicit TMovOrdForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);

    TFrameMovOrdEdit1* FrameMovOrdEdit1_1;
    TFrameMovOrdEdit2* FrameMovOrdEdit2_1;
    TZynGrid* GridMovOrd() const { return Griglia; }

protected:
    std::unique_ptr<TInsMovimentoForm> CreaDialogo() override;
    // With "GestioneUbicazioni" set, the stock by location of the deleted
    // movement's article is recalculated too.
    void DopoRicalcoloEliminazione(const QString& articolo, const QString& estensione, bool ok) override;
};

} // namespace warf
