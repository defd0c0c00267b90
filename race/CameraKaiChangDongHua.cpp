/*
 * Start schedules the switch-off by name after openingSeconds, so that name must match the one
 * given in RegisterMethods.
 */
#include "race/CameraKaiChangDongHua.h"

#include "engine/core/GameObject.h"

void CameraKaiChangDongHua::RegisterMethods(engine::Methods& methods) {
    methods.Add("CloseCameraKaiChangDongHua", [this] { CloseCameraKaiChangDongHua(); });
}

void CameraKaiChangDongHua::Start() { Invoke("CloseCameraKaiChangDongHua", openingSeconds); }

void CameraKaiChangDongHua::CloseCameraKaiChangDongHua() { gameObject()->SetActive(false); }
